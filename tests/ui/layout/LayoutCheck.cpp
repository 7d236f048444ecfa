#include "LayoutCheck.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFocusFrame>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

#include <vector>

namespace jdx::testing {
namespace {

QString NameOf(const QWidget* widget) {
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
        return widget->objectName();
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    const QString name = widget->metaObject()->className();
    const QString parent = widget->parentWidget() ? NameOf(widget->parentWidget()) : QString();
    return name + (text.isEmpty() ? QString() : "(\"" + text.left(16) + "\")") +
           (parent.isEmpty() ? QString() : " in " + parent);
}

QString SizeText(const QSize& size) {
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

// Qt's own parts of a control, and what floats above the others by design.
bool IsPart(const QWidget* widget) {
    return widget->objectName().startsWith("qt_") || qobject_cast<const QSplitterHandle*>(widget) ||
           qobject_cast<const QSizeGrip*>(widget) || qobject_cast<const QRubberBand*>(widget) ||
           qobject_cast<const QFocusFrame*>(widget);
}

// Controls checked as a whole: what is inside them is Qt's.
bool IsControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) ||
           (qobject_cast<const QAbstractScrollArea*>(widget) &&
            !qobject_cast<const QScrollArea*>(widget)) ||
           qobject_cast<const QTabBar*>(widget) || qobject_cast<const QMenuBar*>(widget) ||
           qobject_cast<const QToolBar*>(widget) || qobject_cast<const QStatusBar*>(widget) ||
           qobject_cast<const QProgressBar*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// The width a push button needs to show its text and icon: the style widens buttons with
// text to a least width of its own, which is looks, not contents.
int PushButtonNeed(const QPushButton* button) {
    QString text = button->text();
    text.remove(QRegularExpression("&(?!&)"));
    int need = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        need += button->iconSize().width() + (text.isEmpty() ? 0 : 4);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return need + margin + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

// Whether the widget has less room than its contents need.
bool Squeezed(const QWidget* widget) {
    if (qobject_cast<const QAbstractScrollArea*>(widget))
        return false; // it scrolls
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return false;
        if (label->wordWrap())
            return label->height() < label->heightForWidth(label->width());
    }
    const QSize need = widget->minimumSizeHint();
    if (!need.isValid())
        return false;
    // Line edits show what they hold by scrolling; only their height counts.
    if (qobject_cast<const QLineEdit*>(widget))
        return widget->height() < need.height();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return widget->width() < PushButtonNeed(button) || widget->height() < need.height();
    return widget->width() < need.width() || widget->height() < need.height();
}

std::vector<QWidget*> VisibleChildren(const QWidget* parent) {
    std::vector<QWidget*> children;
    if (const auto* scroll = qobject_cast<const QScrollArea*>(parent)) {
        if (scroll->widget() && scroll->widget()->isVisible())
            children.push_back(scroll->widget());
        return children;
    }
    for (QObject* object : parent->children())
        if (auto* child = qobject_cast<QWidget*>(object);
            child && !child->isWindow() && child->isVisible())
            children.push_back(child);
    return children;
}

void CheckWidget(const QWidget* parent, QStringList& problems) {
    const std::vector<QWidget*> children = VisibleChildren(parent);
    // A scroll area's contents may be larger than what it shows.
    const bool scrolls = qobject_cast<const QScrollArea*>(parent) != nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        const QWidget* child = children[i];
        if (!scrolls && !parent->rect().contains(child->geometry()))
            problems << NameOf(child) + " sticks out of " + NameOf(parent);
        if (!IsPart(child)) {
            // A label runs the lines of a text into one at a CR of its own.
            if (const auto* label = qobject_cast<const QLabel*>(child);
                label && label->text().remove("\r\n").contains('\r'))
                problems << NameOf(child) + " shows its lines as one: they end in CR";
            if (Squeezed(child))
                problems << NameOf(child) + " is cut off: " + SizeText(child->size()) + " < " +
                                SizeText(child->minimumSizeHint());
            for (size_t j = i + 1; j < children.size(); ++j)
                if (!IsPart(children[j]) && child->geometry().intersects(children[j]->geometry()))
                    problems << NameOf(child) + " overlaps " + NameOf(children[j]);
        }
        if (!IsControl(child))
            CheckWidget(child, problems);
    }
}

QRectF Inner(const QGraphicsTextItem* item) {
    // The text's frame is wider than its letters by the document margin, and higher by the
    // line's leading.
    const qreal margin = item->document()->documentMargin();
    return item->sceneBoundingRect().adjusted(margin, margin + 2, -margin, -margin - 2);
}

void CheckChart(const QChartView* view, QStringList& problems) {
    std::vector<const QGraphicsTextItem*> texts;
    for (const QGraphicsItem* item : view->scene()->items())
        if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().trimmed().isEmpty())
            texts.push_back(text);
    const QString chart = NameOf(view);
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString text = texts[i]->toPlainText();
        if (text.contains("...") || text.contains(QChar(0x2026)))
            problems << chart + ": \"" + text + "\" is cut short";
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (const QRectF both = Inner(texts[i]).intersected(Inner(texts[j])); !both.isEmpty())
                problems << chart + ": \"" + text + "\" overlaps \"" + texts[j]->toPlainText() +
                                "\" by " + SizeText(both.size().toSize());
    }
    for (const QAbstractAxis* axis : view->chart()->axes()) {
        if (!axis->isVisible() || !axis->isTitleVisible() || axis->titleText().isEmpty())
            continue;
        const bool whole = std::any_of(texts.begin(), texts.end(), [axis](const auto* text) {
            return text->toPlainText() == axis->titleText();
        });
        if (!whole)
            problems << chart + ": the axis title \"" + axis->titleText() + "\" is not shown whole";
    }
}

} // namespace

QStringList LayoutProblems(QWidget& window) {
    QStringList problems;
    CheckWidget(&window, problems);
    for (const QChartView* view : window.findChildren<QChartView*>())
        if (view->isVisible())
            CheckChart(view, problems);
    problems.removeDuplicates();
    return problems;
}

} // namespace jdx::testing
