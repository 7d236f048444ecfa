/*
 * Passes the parent to QMainWindow and sets the window title.
 */
#include "ui/shell/MainForm.h"

namespace jdx::ui {

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) { setWindowTitle("金鼎星"); }

} // namespace jdx::ui
