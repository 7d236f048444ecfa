#include "ui/shell/VerticalScrollArea.h"

#include <QEvent>
#include <QScrollBar>

namespace jdx::ui {

TVerticalScrollArea::TVerticalScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize TVerticalScrollArea::minimumSizeHint() const {
    const QSize least = QScrollArea::minimumSizeHint();
    if (!widget())
        return least;
    // Room for the bar, which shows whenever the height falls short.
    return QSize(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                     2 * frameWidth(),
                 least.height());
}

QSize TVerticalScrollArea::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    return widget()->sizeHint().expandedTo(minimumSizeHint()) + QSize(2 * frameWidth(), 0);
}

bool TVerticalScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The contents' needs changed: so do ours.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace jdx::ui
