/*
 * Declares a main window that adds its constructor to QMainWindow.
 */
#pragma once
#include <QMainWindow>

namespace jdx::ui {

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
};

} // namespace jdx::ui
