/*
 * Creates named controls without a parent, which the layout they are placed in later hands to a
 * window, and links widgets pairwise for the Tab key.
 */
#include "ui/lottery/LotteryWidgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace jdx::ui {

QPushButton* NamedButton(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* NamedCheckBox(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(name);
    return box;
}

QLineEdit* NamedEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

// Call it once the widgets sit in their window, as Qt links only widgets sharing one.
void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // {a, b, c} links a-b, then b-c.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace jdx::ui
