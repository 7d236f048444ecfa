#include "ui/shell/WrapRow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace jdx::ui {

TWrapRow::TWrapRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), FFirst(first), FSecond(second) {
    FLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    FLayout->addWidget(first);
    FLayout->addWidget(second, 1);
}

int TWrapRow::OneLineWidth() const {
    const QMargins margins = FLayout->contentsMargins();
    return margins.left() + FFirst->minimumSizeHint().width() + FLayout->spacing() +
           FSecond->minimumSizeHint().width() + margins.right();
}

QSize TWrapRow::minimumSizeHint() const {
    const QMargins margins = FLayout->contentsMargins();
    const int widest =
        std::max(FFirst->minimumSizeHint().width(), FSecond->minimumSizeHint().width());
    return QSize(margins.left() + widest + margins.right(), FLayout->minimumSize().height());
}

bool TWrapRow::Wrapped() const {
    return FLayout->direction() == QBoxLayout::TopToBottom;
}

void TWrapRow::Arrange(int width) {
    const auto direction =
        width >= OneLineWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (FLayout->direction() == direction)
        return;
    FLayout->setDirection(direction);
    updateGeometry(); // one line or two: the height changes
}

bool TWrapRow::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // A group's contents changed (a longer lottery name): it may fit one line no more.
    if (event->type() == QEvent::LayoutRequest)
        Arrange(width());
    return done;
}

void TWrapRow::resizeEvent(QResizeEvent* event) {
    Arrange(event->size().width());
    QWidget::resizeEvent(event);
}

} // namespace jdx::ui
