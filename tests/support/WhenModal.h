#pragma once
// Runs act on the next modal dialog of class T once it is open, also one opened from inside
// another (for dialogs that a command opens with exec()).
#include <QApplication>
#include <QTimer>

#include <functional>

namespace jdx::testing {

template <class T> void WhenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace jdx::testing
