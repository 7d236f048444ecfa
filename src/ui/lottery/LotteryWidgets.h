#pragma once
// Small builders shared by the lottery dialogs: named controls and an explicit tab order.
#include <initializer_list>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jdx::ui {

// A push button that never becomes the default by taking the focus.
QPushButton* NamedButton(const char* name, const char* caption);
QCheckBox* NamedCheckBox(const char* name, const char* caption);
QLineEdit* NamedEdit(const char* name);
// Tab moves through the widgets in the order given.
void SetTabChain(std::initializer_list<QWidget*> widgets);

} // namespace jdx::ui
