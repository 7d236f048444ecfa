#pragma once
// A scroll area that scrolls up and down only: at least as wide as its contents need, of
// any height, its contents filling it where they fit.
#include <QScrollArea>

namespace jdx::ui {

class TVerticalScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit TVerticalScrollArea(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace jdx::ui
