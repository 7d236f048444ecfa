#pragma once
// The system configuration dialog: general, bet and network keys of SYSTEM in "jdx.ini",
// plus a read-only view of the screen, memory and processor.
#include "ui/shell/frmBase.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace jdx::ui {

// Figures of the machine, read from /proc and the screen.
struct TMachineInfo {
    QString Screen;    // "1280 × 800"
    QString TotalMem;  // "%d MB"
    QString FreeMem;   // "%d MB"
    QString Processor; // "%s × %d"

    static TMachineInfo Read();
    // Parsers of the /proc texts (kept apart so other sources can be fed in).
    static QString MegabytesOf(const std::string& meminfo, const char* key);
    static QString ProcessorOf(const std::string& cpuinfo);
};

class TfrmBaseConfig : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmBaseConfig(TWorkspace& workspace, QWidget* parent = nullptr);

    void LoadSettings();
    // False (nothing closed) when the undo count was refused; every other key is written.
    bool btnApplyClick();

private slots:
    void btnOKClick();
    void btnSelectDirClick();
    void btnDisplayClick();
    void UpdateProxyControls();

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildBetPage();
    QWidget* BuildNetworkPage();

    QTabWidget* FPages;
    QCheckBox* chkShowExceed;
    QCheckBox* chkAutoUpdateInfo;
    QLineEdit* edtDefaultFileDir;
    QCheckBox* chkShowChipInfo;
    QCheckBox* chkShowFilterInfo;
    QCheckBox* chkUncombineBeforeFlt;
    QCheckBox* chkAutoLoadProj;
    QSpinBox* RecordEdit;
    QRadioButton* rdbUseSysProxy;
    QRadioButton* rdbNotUseProxy;
    QRadioButton* rdbUseProxy;
    QLineEdit* edtProxyIP;
    QLineEdit* edtProxyPort;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
