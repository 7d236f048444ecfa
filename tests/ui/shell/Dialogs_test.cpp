#include "ShellFixture.h"

#include "ui/shell/MessageBoxPrompt.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmBaseConfig.h"
#include "ui/shell/frmInput.h"
#include "ui/shell/frmProgress.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

using DialogTest = ShellFixture;

TEST_F(DialogTest, ProgressCancelSetsTheFlagAndPositionZeroClearsIt) {
    TfrmProgress progress(*Workspace);
    EXPECT_EQ(&Workspace->Progress(), static_cast<IProgress*>(&progress));
    Workspace->Progress().SetMax(10);
    Workspace->Progress().SetMessage("正在进行投注操作，请稍等...");
    progress.SetCancelled(true);
    Workspace->Progress().SetPosition(0);
    EXPECT_FALSE(progress.Cancelled());
    EXPECT_TRUE(progress.isVisible());

    QTest::mouseClick(progress.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_FALSE(progress.isVisible());

    Workspace->Progress().SetPosition(0);
    EXPECT_FALSE(progress.Cancelled());
    Workspace->Progress().SetPosition(10, true);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(DialogTest, ProgressBusyModeHidesBarAndCancelUntilClosed) {
    TfrmProgress progress(*Workspace);
    auto* bar = progress.findChild<QProgressBar*>("pgbProgress");
    auto* cancel = progress.findChild<QPushButton*>("btnCancel");
    Workspace->Progress().SetBusy(true);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(cancel->isHidden());
    Workspace->Progress().Close();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(cancel->isHidden());
}

TEST_F(DialogTest, ProgressDialogUninstallsItselfWhenDestroyed) {
    const IProgress* shown = nullptr;
    {
        TfrmProgress progress(*Workspace);
        shown = &progress;
        EXPECT_EQ(&Workspace->Progress(), shown);
    }
    EXPECT_NE(&Workspace->Progress(), shown);
    Workspace->Progress().SetPosition(0); // the silent display is back
}

class SaveFileNameTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Hooks.FileDialog = [this](QWidget*, const TFileDialogRequest& request) {
            Requests.push_back(request);
            return TFileDialogAnswer{Chosen, 1};
        };
    }
    QString Save() {
        return Chooser.SaveFileName("投注结果文件(*.ssf)|*.ssf", "/tmp", "ssf", "2024001投注结果");
    }

    QString Chosen;
    std::vector<TFileDialogRequest> Requests;
    TFileChooser Chooser{nullptr, *Workspace, Hooks};
};

TEST_F(SaveFileNameTest, AddsTheDefaultExtensionAndAsksBeforeOverwriting) {
    const QString base = QString::fromStdString((Home / "User" / "result").string());
    Chosen = base;
    EXPECT_EQ(Save(), base + ".ssf");
    // Nothing named result.ssf exists yet, so no overwrite question may appear.
    EXPECT_TRUE(Prompt.Messages.empty());
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_TRUE(Requests[0].Save);
    EXPECT_EQ(Requests[0].FileName, "2024001投注结果");
    EXPECT_EQ(Requests[0].Folder, "/tmp");

    // The temporary stream creates the file and closes it at the end of the statement. The check
    // must look at the name with its extension added, because plain "result" does not exist.
    std::ofstream((base + ".ssf").toStdString()) << "old";
    // Declining the overwrite gives an empty name, the same result as a cancelled dialog, so
    // callers have one case to handle.
    Prompt.Answers = {TMsgButton::No};
    EXPECT_EQ(Save(), "");
    EXPECT_EQ(Prompt.LastText(), "该文件已经存在,确实要覆盖吗？\r\n" + base.toStdString() + ".ssf");
    Prompt.Answers = {TMsgButton::Yes};
    EXPECT_EQ(Save(), base + ".ssf");

    Chosen = base + ".txt"; // a name with "." keeps it
    EXPECT_EQ(Save(), base + ".txt");
    Chosen.clear(); // cancelled
    EXPECT_EQ(Save(), "");
}

TEST(FileChooser, FiltersBecomeQtNameFilters) {
    // Descriptions and patterns alternate between the bars, and Qt wants the pairs joined by two
    // semicolons. A description that already shows its pattern in brackets stays as it is;
    // otherwise the pattern is added, with blanks in place of semicolons, as the second check
    // shows.
    EXPECT_EQ(TFileChooser::QtFilter("投注结果文件(*.txt)|*.txt|所有文件(*.*)|*.*"),
              "投注结果文件(*.txt);;所有文件(*.*)");
    EXPECT_EQ(TFileChooser::QtFilter("方案|*.byp;*.tmp"), "方案 (*.byp *.tmp)");
}

class ConfigTest : public ShellFixture {
protected:
    template <class T> T* Find(TfrmBaseConfig& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(ConfigTest, UndoCountIsShownMinusOneAndZeroIsNotWritten) {
    Workspace->Settings().WriteInteger(SysSection, "RecordEdit", 6);
    TfrmBaseConfig dialog(*Workspace);
    auto* undo = Find<QSpinBox>(dialog, "RecordEdit");
    EXPECT_EQ(undo->value(), 5);

    // The other settings are written all the same.
    undo->setValue(0);
    Find<QCheckBox>(dialog, "chkShowChipInfo")->setChecked(false);
    EXPECT_FALSE(dialog.btnApplyClick());
    EXPECT_EQ(Prompt.LastText(), "恢复次数设置最少要设置为1次");
    EXPECT_EQ(Workspace->Settings().ReadInteger(SysSection, "RecordEdit", 0), 6);
    EXPECT_FALSE(Workspace->Settings().ReadBool(SysSection, "ShowChipInfo", true));

    undo->setValue(3);
    EXPECT_TRUE(dialog.btnApplyClick());
    EXPECT_EQ(Workspace->Settings().ReadInteger(SysSection, "RecordEdit", 0), 4);
}

TEST_F(ConfigTest, ApplyWritesTheKeysAndUpdatesTheRunningOptions) {
    TfrmBaseConfig dialog(*Workspace);
    Find<QCheckBox>(dialog, "chkShowChipInfo")->setChecked(false);
    const std::string tickets = (Home / "tickets").string() + "/";
    std::filesystem::create_directories(tickets);
    Find<QLineEdit>(dialog, "edtDefaultFileDir")->setText(QString::fromStdString(tickets));
    Find<QRadioButton>(dialog, "rdbUseProxy")->setChecked(true);
    Find<QLineEdit>(dialog, "edtProxyIP")->setText("10.0.0.1");
    ASSERT_TRUE(dialog.btnApplyClick());
    EXPECT_FALSE(Workspace->Options().ShowChipInfo);
    EXPECT_EQ(Workspace->Options().DefaultChipDir, tickets);
    EXPECT_EQ(Workspace->Settings().ReadString(SysSection, "ShowChipInfo", ""), "0");
    EXPECT_TRUE(Workspace->Settings().ReadBool(SysSection, "rdbUseProxy", false));
    EXPECT_FALSE(Workspace->Settings().ReadBool(SysSection, "rdbUseSysProxy", true));
    EXPECT_EQ(Workspace->Settings().ReadString(SysSection, "edtProxyIP", ""), "10.0.0.1");

    TfrmBaseConfig reopened(*Workspace);
    EXPECT_TRUE(Find<QRadioButton>(reopened, "rdbUseProxy")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(reopened, "chkShowChipInfo")->isChecked());
}

TEST_F(ConfigTest, ProxyFieldsAreEnabledOnlyForTheManualProxy) {
    TfrmBaseConfig dialog(*Workspace);
    auto* host = Find<QLineEdit>(dialog, "edtProxyIP");
    auto* port = Find<QLineEdit>(dialog, "edtProxyPort");
    EXPECT_TRUE(Find<QRadioButton>(dialog, "rdbUseSysProxy")->isChecked());
    EXPECT_FALSE(host->isEnabled());
    Find<QRadioButton>(dialog, "rdbUseProxy")->setChecked(true);
    EXPECT_TRUE(host->isEnabled());
    EXPECT_TRUE(port->isEnabled());
    Find<QRadioButton>(dialog, "rdbNotUseProxy")->setChecked(true);
    EXPECT_FALSE(port->isEnabled());
}

TEST_F(ConfigTest, AFolderThatIsNotThereIsRefusedAndNothingIsStored) {
    Workspace->Settings().WriteString(SysSection, "DefaultChipDir", "/kept/");
    Workspace->Settings().WriteBool(SysSection, "ShowChipInfo", true);
    TfrmBaseConfig dialog(*Workspace);
    Find<QLineEdit>(dialog, "edtDefaultFileDir")->setText("/no/such/dir/");
    Find<QCheckBox>(dialog, "chkShowChipInfo")->setChecked(false);
    EXPECT_FALSE(dialog.btnApplyClick());
    EXPECT_EQ(Prompt.LastText(), "对不起，目录“/no/such/dir/”不存在，请重新选择！");
    EXPECT_EQ(Workspace->Settings().ReadString(SysSection, "DefaultChipDir", ""), "/kept/");
    EXPECT_TRUE(Workspace->Settings().ReadBool(SysSection, "ShowChipInfo", false));
}

TEST(MachineInfo, ProcFiguresAreFormatted) {
    // The figure in kB is divided by 1024: 16314368 / 1024 = 15932.
    EXPECT_EQ(TMachineInfo::MegabytesOf("MemTotal:       16314368 kB\nMemFree: 1 kB\n", "MemTotal"),
              "15932 MB");
    // Processors are counted by their "processor" lines. The model name is used where there is
    // one, as in the last case; without it the vendor and family decide, and with neither the
    // general "other type" text is shown.
    EXPECT_EQ(TMachineInfo::ProcessorOf("processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: "
                                        "6\n\nprocessor\t: 1\nvendor_id\t: GenuineIntel\n"),
              "Intel Pentium × 2");
    EXPECT_EQ(TMachineInfo::ProcessorOf("processor\t: 0\nBogoMIPS\t: 50.00\n"), "其他类型 × 1");
    EXPECT_EQ(TMachineInfo::ProcessorOf("processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: "
                                        "25\nmodel name\t: AMD EPYC 7763 64-Core Processor\n\n"
                                        "processor\t: 1\nmodel name\t: AMD EPYC 7763 64-Core "
                                        "Processor\n"),
              "AMD EPYC 7763 64-Core Processor × 2");
}

TEST(InputDialog, TypedSeparatorsBecomeBlanksAndPlainDigitsArePaired) {
    // Surrounding blanks go and an unbroken run of digits is cut into pairs, so 0102 becomes 01
    // 02. Text that already has separators is kept, and 12 is a single pair.
    EXPECT_EQ(TfrmInput::ConfirmedText(" 0102 "), "01 02");
    EXPECT_EQ(TfrmInput::ConfirmedText("01,03"), "01,03");
    EXPECT_EQ(TfrmInput::ConfirmedText("12"), "12");

    TfrmInput input;
    auto* edit = input.findChild<QLineEdit*>("edtInput");
    input.show();
    // While typing, the dash, underscore and comma each turn into a blank, the letter is dropped
    // and the plus sign stays.
    QTest::keyClicks(edit, "01-02_03,04a+05");
    EXPECT_EQ(edit->text(), "01 02 03 04+05");
    QTest::keyClick(edit, Qt::Key_Return); // first Enter separates
    EXPECT_EQ(edit->text(), "01 02 03 04+05 ");
    EXPECT_TRUE(input.isVisible());
    QTest::keyClick(edit, Qt::Key_Return); // then it confirms
    EXPECT_EQ(input.result(), QDialog::Accepted);
}

// The buttons carry the Chinese captions the prompts refer to, and answer what they say.
TEST_F(DialogTest, MessageBoxButtonsAreCaptionedAndAnswer) {
    TMessageBoxPrompt prompt;
    // Ask gets Yes as its last argument in all three rounds, so the No and Cancel cases show that
    // the pressed button decides the answer.
    const struct {
        const char* Press;
        TMsgButton Answer;
    } cases[] = {
        {"否(&N)", TMsgButton::No},
        {"取消", TMsgButton::Cancel},
        {"是(&Y)", TMsgButton::Yes},
    };
    // Both lists are sorted before comparing because the order of message box buttons depends on
    // the platform.
    QStringList expected{"是(&Y)", "否(&N)", "取消"};
    expected.sort();
    for (const auto& c : cases) {
        QStringList shown;
        // Ask blocks in its own event loop, so the click must be queued first; the timer fires
        // once that loop runs. The captured locals stay valid because Ask returns after the click.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), PromptCaption);
            QAbstractButton* press = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                shown << button->text();
                if (button->text() == c.Press)
                    press = button;
            }
            ASSERT_NE(press, nullptr);
            // Pressed after the loop, so that all captions are collected before the box closes.
            press->click();
        });
        EXPECT_EQ(prompt.Ask("当前投注方案被修改", TAskButtons::YesNoCancel, TMsgButton::Yes),
                  c.Answer);
        shown.sort();
        EXPECT_EQ(shown, expected) << c.Press;
    }
    QString okCaption;
    // The same timer step for a box that is expected to have one button.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        okCaption = box->buttons().front()->text();
        box->buttons().front()->click();
    });
    prompt.ShowInfo("保存投注方案成功！");
    EXPECT_EQ(okCaption, "确定");
}

} // namespace
