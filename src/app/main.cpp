#include "ui/shell/MainForm.h"

#include "core/shell/AppSettings.h"
#include "core/shell/DataHome.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("金鼎星");
    jdx::TDataHome home = jdx::TDataHome::Resolve("");
    std::string error;
    if (!home.Prepare(&error)) {
        QMessageBox::warning(nullptr, "系统提示", QString::fromStdString(error));
        return 1;
    }
    if (!jdx::OpenSettings())
        QMessageBox::warning(nullptr, "系统提示", jdx::IniOpenFailedText);
    jdx::ui::TfrmMain main;
    main.show();
    return app.exec();
}
