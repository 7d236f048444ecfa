#include "AdvancedUiFixture.h"
#include "ui/filters/FilterPanel.h"

#include "core/filters/advanced/HitFBFilter.h"
#include "core/filters/advanced/SupMTFilter.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/SampleMedia.h"
#include "core/stats/MediaTemplates.h"
#include "core/tickets/LtcResult.h"
#include "ui/filters/advanced/MediaSettingsEditor.h"
#include "ui/filters/advanced/frmFltHitFB.h"
#include "ui/filters/advanced/frmFltSupMt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace jdx;
using namespace jdx::ui;

namespace {

class MediaEditors : public test::AdvancedUiTest {
protected:
    static int Prepared(TFilter& filter, const std::string& ticket) {
        EXPECT_TRUE(filter.ResetAndPrepare()) << filter.FCondition;
        CurTicket() = TLtcResult::TextToNumbers(ticket);
        return filter.ErrorCount(ticket);
    }
    std::filesystem::path Templates() const { return TMediaTemplates::DefaultFile(*Workspace); }
};

TEST_F(MediaEditors, GroupedDistributionBuildsWhatTheFilterReads) {
    TfrmFltHitFB editor(*Workspace, Hooks);
    EXPECT_EQ(editor.windowTitle(), HitFBCaption);
    EXPECT_EQ(editor.findChild<QLabel*>("lblInfo")->text(), HitFBInfoText);
    EXPECT_EQ(editor.findChildren<QCheckBox*>(QRegularExpression("^chkShot\\d+$")).size(), 8);

    // No count ticked, then no compound: refused with the messages, nothing built.
    EXPECT_TRUE(editor.BuildLine().isEmpty());
    EXPECT_EQ(Prompt.LastText(), HitFBNoCountText);
    for (int k = 4; k <= 7; ++k)
        Tick(&editor, QString("chkShot%1").arg(k).toUtf8().constData());
    editor.findChild<QLineEdit*>("edtMinVal")->setText("30.0");
    editor.findChild<QLineEdit*>("edtMaxVal")->setText("70.0");
    EXPECT_EQ(editor.BuildLine(), "nnnnYYYY:30.0~70.0|0.0~30.0");
    editor.btnAddClick();
    EXPECT_TRUE(editor.BuildBody().isEmpty());
    EXPECT_EQ(Prompt.LastText(), HitFBNoMediaText);

    for (const char* compound :
         {"01 02 03 04 05 06 07 08", "11 12 13 14 15 16 17 18", "21 22 23 24 25 26 27 28"})
        editor.AddMedia(compound);
    EXPECT_EQ(editor.findChild<QLabel*>("lblMTInfo")->text(), "3/3");
    THitFBFilter filter(*Workspace);
    filter.FCondition = editor.GetCondition().toStdString();
    EXPECT_EQ(filter.FCondition, "01 02 03 04 05 06 07 08|#11 12 13 14 15 16 17 18|#21 22 23 24 "
                                 "25 26 27 28|#;nnnnYYYY:30.0~70.0|0.0~30.0");
    // One compound of three met with four numbers: 33.3333 % lies in 30 % to 70 %.
    EXPECT_EQ(Prepared(filter, "01 02 03 04 19 20 29"), 0);
    // None met: 0 % misses the share range but lies in the tolerance range.
    EXPECT_EQ(Prepared(filter, "01 02 03 09 19 20 29"), 1);

    // Loaded back, the list and the condition lines come apart again.
    TfrmFltHitFB reloaded(*Workspace, Hooks);
    reloaded.SetCondition("E|0-1\r\n" + QString::fromStdString(filter.FCondition));
    EXPECT_EQ(reloaded.Media().size(), 3);
    ASSERT_EQ(reloaded.LineList(), QStringList{"nnnnYYYY:30.0~70.0|0.0~30.0"});
    reloaded.LoadLine(reloaded.LineList().front());
    EXPECT_TRUE(reloaded.findChild<QCheckBox*>("chkShot4")->isChecked());
    EXPECT_FALSE(reloaded.findChild<QCheckBox*>("chkShot3")->isChecked());
    EXPECT_EQ(reloaded.findChild<QLineEdit*>("edtMaxVal")->text(), "70.0");
    EXPECT_TRUE(reloaded.GetCondition().startsWith("E|0-1\r\n01 02"));
}

TEST_F(MediaEditors, GroupedDistributionImportsTicketsAndMediaFiles) {
    const auto media = Home() / "m.lsm";
    ASSERT_TRUE(TShareFunc::WriteTextFile(
        media, "E|0-1\r\nY|甲|01 02 03 04 05 06 07 08|3-5|1-6|保留|\r\nN|乙|09 10 11 12 13 14 15 "
               "16|3-5|1-6|删除|\r\n"));
    const auto tickets = Home() / "t.txt";
    ASSERT_TRUE(TShareFunc::WriteTextFile(tickets, "01 02 03 04 05 06 07\r\n"));
    TfrmFltHitFB editor(*Workspace, Hooks);
    editor.ImportMedia(QString::fromStdString(media.string()));
    editor.ImportMedia(QString::fromStdString(tickets.string()));
    EXPECT_EQ(editor.Media(), (QStringList{"01 02 03 04 05 06 07 08", "09 10 11 12 13 14 15 16",
                                           "01 02 03 04 05 06 07"}));
}

TEST_F(MediaEditors, SuperMediaConditionRoundTrip) {
    TfrmFltSupMt editor(*Workspace, Hooks);
    EXPECT_EQ(editor.windowTitle(), SupMtCaption);
    const QString condition = "E|0-2;S|1-3;Y|晨报|01 03 05 08 12 17 21 26|3-5|1-6|保留|;"
                              "N|晚报|02 04 06 09 11 13 15|2-4|0-6|删除|;";
    editor.SetCondition(condition);
    EXPECT_EQ(editor.ItemCount(), 2);
    EXPECT_EQ(editor.TickedCount(), 1);
    EXPECT_EQ(editor.findChild<QLabel*>("lblStatus")->text(), "媒体总数：2  选择数：1");
    EXPECT_EQ(editor.Item(1)->text(TfrmFltSupMt::colAction), "删除");
    EXPECT_EQ(editor.GetCondition(), condition);

    // The outer window only counts while the own window is on.
    editor.findChild<QCheckBox*>("chkCanErr")->setChecked(false);
    EXPECT_FALSE(editor.findChild<QCheckBox*>("chkCanSupErr")->isEnabled());
    EXPECT_TRUE(editor.GetCondition().startsWith("Y|晨报|"));

    // The filter reads what the editor wrote; the unticked item stays but is not used.
    TSupMTFilter filter(*Workspace);
    filter.FCondition = editor.GetCondition().toStdString();
    EXPECT_EQ(Prepared(filter, "01 03 05 08 09 10 11"), 0);
    EXPECT_EQ(filter.FSets.size(), 1u);
}

TEST_F(MediaEditors, SuperMediaListCommands) {
    TfrmFltSupMt editor(*Workspace, Hooks);
    editor.findChild<QComboBox*>("cbxMTName")->setCurrentText("周刊");
    editor.findChild<QLineEdit*>("edtMT")->setText("01 02 03 04 05 06 07 08");
    editor.AddMedia();
    editor.AddMedia();
    ASSERT_EQ(editor.ItemCount(), 2);
    EXPECT_EQ(editor.ItemLines().front(), "Y|周刊|01 02 03 04 05 06 07 08|3-5|1-6|保留|");

    // Two equal lines are refused, naming the duplicate.
    EXPECT_FALSE(editor.Validate(true));
    EXPECT_EQ(Prompt.LastText(), std::string(SupMtErrorText) + SupMtDuplicateText);

    // Changing a control writes into the selected item only.
    editor.Item(0)->setSelected(false);
    editor.Item(1)->setSelected(true);
    editor.findChild<QComboBox*>("cbxZJNumMax")->setCurrentText("7");
    editor.findChild<QRadioButton*>("rdbDelete")->setChecked(true);
    EXPECT_EQ(editor.ItemLines()[1], "Y|周刊|01 02 03 04 05 06 07 08|3-7|1-6|删除|");
    EXPECT_EQ(editor.ItemLines()[0], "Y|周刊|01 02 03 04 05 06 07 08|3-5|1-6|保留|");
    EXPECT_TRUE(editor.Validate(true));
    EXPECT_EQ(Prompt.LastText(), SupMtValidText);

    // Range steps stay within 0 .. 13.
    for (int i = 0; i < 10; ++i) {
        editor.ShiftRange(TfrmFltSupMt::colTolerance, false, -1);
        editor.ShiftRange(TfrmFltSupMt::colTolerance, true, 1);
    }
    EXPECT_EQ(editor.Item(1)->text(TfrmFltSupMt::colTolerance), "0-13");

    // A bad compound is reported with the reason the ticket check gives.
    editor.findChild<QLineEdit*>("edtMT")->setText("01 02 02");
    editor.Item(1)->setSelected(false);
    editor.AddMedia();
    EXPECT_FALSE(editor.Validate(false));
    EXPECT_EQ(Prompt.LastText().rfind(SupMtErrorText, 0), 0u);

    editor.SortBySize();
    EXPECT_EQ(editor.Item(0)->text(TfrmFltSupMt::colCompound), "01 02 02");
    editor.TickAll(false);
    EXPECT_EQ(editor.TickedCount(), 0);
    editor.DeleteAll();
    EXPECT_EQ(editor.ItemCount(), 0);
}

TEST_F(MediaEditors, SuperMediaLoadsAndSavesFilesAndTheDatabase) {
    TfrmFltSupMt editor(*Workspace, Hooks);
    editor.LoadFromDatabase();
    ASSERT_EQ(editor.ItemCount(), SampleMediaCount);
    EXPECT_EQ(editor.Item(0)->text(TfrmFltSupMt::colName), "随机样例媒体A");
    EXPECT_EQ(editor.Item(0)->text(TfrmFltSupMt::colMatch), "3-5");

    const QString file = QString::fromStdString((Home() / "data" / "mt" / "today.lsm").string());
    std::filesystem::create_directories(Home() / "data" / "mt");
    ASSERT_TRUE(editor.SaveToFile(file));
    EXPECT_TRUE(editor.windowTitle().endsWith("(" + file + ")"));
    TSupMTFilter byFile(*Workspace);
    byFile.FCondition = file.toStdString();
    EXPECT_TRUE(byFile.ResetAndPrepare());
    EXPECT_EQ(byFile.FSets.size(), static_cast<size_t>(SampleMediaCount));

    TfrmFltSupMt reloaded(*Workspace, Hooks);
    reloaded.SetCondition(file);
    EXPECT_EQ(reloaded.ItemLines(), editor.ItemLines());
    EXPECT_FALSE(reloaded.LoadFromFile(file + ".missing"));
    EXPECT_EQ(Prompt.LastText().rfind("指定的文件不存在，请检查！", 0), 0u);

    // Saved to the database under the issue on sale: the names exist already there.
    TLotteryData data(Workspace->Lottery());
    ASSERT_TRUE(data.ClearMedia(Workspace->CurrentLottery().LotteryID, Workspace->CurrentIssue()));
    reloaded.LoadFromDatabase();
    EXPECT_EQ(Prompt.LastText(), SupMtNoMediaText);
    EXPECT_EQ(editor.SaveToDatabase(), SampleMediaCount);
    const auto rows =
        data.ListMedia(Workspace->CurrentLottery().LotteryID, Workspace->CurrentIssue());
    ASSERT_EQ(rows.size(), static_cast<size_t>(SampleMediaCount));
    EXPECT_EQ(rows[5].FsCount, 792);

    TfrmFltSupMt history(*Workspace, Hooks);
    history.LoadHistory();
    EXPECT_GT(history.ItemCount(), 1000);
    EXPECT_LT(history.Item(0)->text(TfrmFltSupMt::colName),
              history.Item(1)->text(TfrmFltSupMt::colName));
}

TEST_F(MediaEditors, SuperMediaTemplates) {
    TfrmFltSupMt editor(*Workspace, Hooks);
    editor.LoadFromDatabase();
    // The shipped sample template sets the ranges of the sample media.
    editor.ApplyTemplate("样例模板(随机数据)");
    EXPECT_EQ(editor.Item(5)->text(TfrmFltSupMt::colMatch), "2-6");
    EXPECT_EQ(editor.Item(5)->text(TfrmFltSupMt::colTolerance), "1-7");
    editor.Item(0)->setText(TfrmFltSupMt::colMatch, "0-1");
    ASSERT_TRUE(editor.ExportTemplate("我的模板"));
    TfrmFltSupMt imported(*Workspace, Hooks);
    imported.ImportTemplate("我的模板");
    ASSERT_EQ(imported.ItemCount(), SampleMediaCount);
    EXPECT_EQ(imported.ItemLines().front(), "Y|随机样例媒体A||0-1|0-6|保留|");
}

TEST_F(MediaEditors, TemplatePickerListsEditsSavesAndSelects) {
    TMediaTemplates(Templates()).Write("乙", {{"晨报", "1-2@_@0-3"}});
    TMediaSettingsEditor editor(*Workspace, Templates());
    EXPECT_EQ(editor.Names(), (QStringList{"样例模板(随机数据)", "乙"}));
    editor.ShowTemplate("乙");
    auto* grid = editor.findChild<QTableWidget*>("grdEntries");
    ASSERT_EQ(grid->rowCount(), 1);
    editor.AddEntry("晚报", "3-x");
    EXPECT_FALSE(editor.SaveTemplate());
    EXPECT_EQ(Prompt.LastText().rfind(MediaTemplateBadValueText, 0), 0u);
    grid->item(1, 1)->setText("3-4@_@2-5");
    editor.findChild<QLineEdit*>("edtName")->setText("丙");
    ASSERT_TRUE(editor.SaveTemplate());
    EXPECT_EQ(editor.Names().size(), 3);
    EXPECT_EQ(TMediaTemplates(Templates()).Entries("丙").size(), 2u);
    editor.DeleteTemplate();
    EXPECT_EQ(editor.Names().size(), 2);

    // As SelectMod: the chosen name, or nothing after "取消".
    WhenModal<TMediaSettingsEditor>([](TMediaSettingsEditor* picker) {
        picker->ShowTemplate("乙");
        Click(picker, "btnOK");
    });
    EXPECT_EQ(SelectMod(*Workspace, Templates(), nullptr), "乙");
    WhenModal<TMediaSettingsEditor>(
        [](TMediaSettingsEditor* picker) { Click(picker, "btnCancel"); });
    EXPECT_TRUE(SelectMod(*Workspace, Templates(), nullptr).isEmpty());
}

TEST_F(MediaEditors, EditOpensTheOwnCaptionedDialogs) {
    TFilter* super = Registry.FilterByName(SupMTFilterName);
    super->FCondition = "Y|晨报|01 02 03 04 05 06 07 08|3-5|1-6|保留|;";
    QString caption;
    WhenModal<TfrmFltSupMt>([&caption](TfrmFltSupMt* editor) {
        caption = editor->windowTitle();
        editor->TickAll(false);
        Click(editor, "btnOK");
    });
    EXPECT_TRUE(super->Edit(Hooks.FilterEditors));
    EXPECT_EQ(caption, SupMtCaption);
    EXPECT_EQ(super->FCondition, "N|晨报|01 02 03 04 05 06 07 08|3-5|1-6|保留|;");

    TFilter* grouped = Registry.FilterByName(HitFBFilterName);
    EXPECT_FALSE(EditWith(
        *grouped, [&caption](TfrmFltBase* editor) { caption = editor->windowTitle(); }, false));
    EXPECT_EQ(caption, HitFBCaption);
}

} // namespace
