#pragma once
// Runs a function when the watched widget is clicked (released), leaving the event to it.
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace jdx::ui {

class TClickFilter : public QObject {
public:
    TClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), FOnClick(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            FOnClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FOnClick;
};

} // namespace jdx::ui
