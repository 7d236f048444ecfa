#include "FiltersUiFixture.h"

#include "core/filters/CommFilter.h"
#include "core/filters/UnDoList.h"
#include "core/shell/DataHome.h"
#include "core/shell/ExtIniFile.h"
#include "core/tickets/StoreFile.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/shell/frmBase.h"

#include <QScrollArea>
#include <QTabWidget>

using namespace jdx;
using namespace jdx::ui;

class FilterPanel : public jdx::ui::test::TFiltersUi {
protected:
    void SetUp() override {
        TFiltersUi::SetUp();
        Workspace->Settings().WriteString(PluginSection, "测试插件", "说明&_&x&_&Com\\test.so");
        Panel = std::make_unique<TFilterPanel>(*Workspace, Hooks, &Tabs, &Footer);
        Panel->Run().WorkDir = Root / "work";
        Panel->Run().Threads = 1;
    }
    QCheckBox* Box(const QString& name) {
        QCheckBox* inFooter = Footer.findChild<QCheckBox*>(name);
        return inFooter ? inFooter : Find<QCheckBox>(&Tabs, name);
    }
    QLineEdit* Edit(int k) { return Find<QLineEdit>(&Tabs, "edtSupFlt" + QString::number(k)); }
    std::vector<std::string> CollectedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Panel->Registry().Count(); ++i)
            names.push_back(Panel->Registry().Filters(i)->FName);
        return names;
    }

    QTabWidget Tabs;
    QWidget Footer;
    std::unique_ptr<TFilterPanel> Panel;
    // The steps of the home's undo ring (the filter command takes them).
    int Snapshots() const { return StoredUndoSteps(*Workspace); }
};

TEST_F(FilterPanel, TabsRowsAndFooter) {
    const QStringList captions = {"原单处理", "常用过滤", "高级A", "高级B", "过滤插件"};
    ASSERT_EQ(Tabs.count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tabs.tabText(i), captions[i]);
    EXPECT_TRUE(Box("chkDoChip")->isChecked());
    // Control names count from 1 and the row table from 0, so row k is described by entry k - 1.
    // Tab 0 in the table stands for the first of the two scroll areas.
    for (int k = 1; k <= SupFltRowCount; ++k) {
        const TSupFltRowSpec& spec = TFilterPanel::SupFltRows()[static_cast<size_t>(k - 1)];
        const QString n = QString::number(k);
        auto* scroll = Find<QScrollArea>(&Tabs, spec.Tab == 0 ? "scbSupFlt1" : "scbSupFlt2");
        QCheckBox* flt = scroll->findChild<QCheckBox*>("chkSupFlt" + n);
        ASSERT_NE(flt, nullptr) << k;
        EXPECT_EQ(flt->text(), spec.Caption);
        EXPECT_EQ(flt->toolTip(), spec.Name);
        EXPECT_EQ(Find<QPushButton>(scroll, "btnSupFlt" + n)->toolTip(), spec.Name);
        EXPECT_FALSE(Edit(k)->isEnabled());
        EXPECT_FALSE(Box("chkSupErr" + n)->isEnabled());
    }
    // Index 13 is row 14, the row with which the collecting test below expects this name.
    EXPECT_EQ(TFilterPanel::SupFltRows()[13].Name, std::string("数字特征过滤"));
    QCheckBox* plugin = Box("chkDllFlt0");
    EXPECT_EQ(plugin->text(), "测试插件");
    // The entry's path uses a backslash and is relative; the row shows it resolved against the
    // home folder, after the plugin's name.
    EXPECT_EQ(Find<QPushButton>(&Tabs, "btnDllFlt0")->toolTip(),
              QString::fromStdString("测试插件&_&" + (Root / "Com/test.so").string()));
    auto* low = Find<QComboBox>(&Footer, "cbxTotalErr1");
    auto* high = Find<QComboBox>(&Footer, "cbxTotalErr2");
    EXPECT_EQ(low->count(), 51);
    EXPECT_EQ(low->currentText(), "0");
    EXPECT_EQ(high->currentText(), "4");
    EXPECT_FALSE(low->isEnabled());
    EXPECT_EQ(Find<QLabel>(&Footer, "Label6")->toolTip(), "过滤单元的容错总数");
    EXPECT_EQ(Find<QPushButton>(&Footer, "btnFilter")->text(), "处理");
}

TEST_F(FilterPanel, PluginRowsStopAtAnEntryWithoutItsFile) {
    Workspace->Settings().WriteString(PluginSection, "短插件", "说明&_&x");
    Workspace->Settings().WriteString(PluginSection, "后插件", "说明&_&x&_&Com\\late.so");
    const std::vector<TPluginRow> rows = Panel->RegisteredPlugins();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "测试插件");
}

TEST_F(FilterPanel, SelectAllTogglesTheRowsOfItsTab) {
    Box("chkSupFlt1")->click();
    EXPECT_TRUE(Edit(1)->isEnabled());
    // With a row of the tab ticked, the button clears all of them; with none ticked, the next
    // press ticks them all.
    Click(&Tabs, "btnSel1");
    for (int k : {1, 2, 9, 14, 31})
        EXPECT_FALSE(Box("chkSupFlt" + QString::number(k))->isChecked()) << k;
    EXPECT_FALSE(Edit(1)->isEnabled());
    Click(&Tabs, "btnSel1");
    for (int k : {1, 2, 9, 14, 31})
        EXPECT_TRUE(Box("chkSupFlt" + QString::number(k))->isChecked()) << k;
    EXPECT_TRUE(Edit(14)->isEnabled());
    EXPECT_FALSE(Box("chkSupFlt10")->isChecked()); // "高级B" is not touched
    Click(&Tabs, "btnSelErr2");
    EXPECT_TRUE(Box("chkSupErr10")->isChecked());
    EXPECT_FALSE(Box("chkSupErr1")->isChecked());
}

TEST_F(FilterPanel, CollectFollowsRowOrderAndTheTotalWindow) {
    // The boxes are ticked out of order on purpose: row 14, row 3, the plugin, then the common
    // filter. The names must still come out in the order of the layout.
    Box("chkSupFlt14")->click();
    Edit(14)->setText("D|1");
    Box("chkSupFlt3")->click();
    Edit(3)->setText("E|0-1\r\nK|x");
    // The box is disabled while the total window is off, and click() does nothing on a disabled
    // button, so it is set directly. The tick must have no effect until the window is on.
    Box("chkSupErr3")->setChecked(true);
    Box("chkDllFlt0")->click();
    Find<QCheckBox>(Panel->CommFrame(), "chkComm3")->click();
    ASSERT_TRUE(Panel->CollectFilters());
    EXPECT_EQ(CollectedNames(),
              (std::vector<std::string>{"常用过滤", "号码和值过滤", "数字特征过滤", "测试插件"}));
    EXPECT_EQ(Panel->Registry().Filters(0)->FCondition, "号码和值:60-180;");
    EXPECT_EQ(Panel->Registry().Filters(1)->FCondition, "E|0-1\r\nK|x");
    EXPECT_FALSE(Panel->Registry().Filters(1)->FInTotalErr); // total error off
    EXPECT_FALSE(Box("chkSupErr3")->isEnabled());
    // With the window off the bound is 0, although the footer shows 4.
    EXPECT_EQ(Panel->Registry().TotalErrMax(), 0);

    // An error box needs both the total window and its own row. Row 3 is ticked and gets its box
    // enabled, while row 4 is not.
    Box("chkTotalErr")->click();
    EXPECT_TRUE(Box("chkSupErr3")->isEnabled());
    EXPECT_FALSE(Box("chkSupErr4")->isEnabled());
    Find<QComboBox>(&Footer, "cbxTotalErr1")->setCurrentIndex(1);
    // Collecting again starts afresh, so index 1 is row 3 as before and not a second copy of the
    // list.
    ASSERT_TRUE(Panel->CollectFilters());
    EXPECT_TRUE(Panel->Registry().Filters(1)->FInTotalErr);
    EXPECT_FALSE(Panel->Registry().Filters(2)->FInTotalErr);
    EXPECT_EQ(Panel->Registry().TotalErrMin(), 1);
    EXPECT_EQ(Panel->Registry().TotalErrMax(), 4);
}

TEST_F(FilterPanel, SaveLoadAndClear) {
    Find<QCheckBox>(Panel->CommFrame(), "chkComm1")->click();
    Box("chkTotalErr")->click();
    Find<QCheckBox>(Panel->CommFrame(), "chkCanErr1")->click();
    // The order matters, as chkSupErr3 takes a click only when the total window and row 3 are both
    // on.
    Box("chkSupFlt3")->click();
    Edit(3)->setText("K|1");
    Box("chkSupErr3")->click();
    const QString file = QString::fromStdString((Root / "f.byp").string());
    // The foreign section lets the test tell a replaced file from one that was merely added to.
    TShareFunc::WriteTextFile(Root / "f.byp", "[其他]\r\nx=1\r\n");
    ASSERT_TRUE(Panel->SaveFilterSettings(file));
    const TExtIniFile saved((Root / "f.byp").string());
    EXPECT_EQ(saved.ReadString("其他", "x", ""), ""); // the old file was replaced
    EXPECT_EQ(saved.ReadString("过滤", "号码和值过滤", ""), "K|1");
    EXPECT_EQ(saved.ReadString("容错", "总容错", ""), "Y|0-4");

    Panel->ClearFilterConditions();
    EXPECT_FALSE(Box("chkSupFlt3")->isChecked());
    EXPECT_EQ(Edit(3)->text(), "");
    EXPECT_FALSE(Box("chkTotalErr")->isChecked());
    EXPECT_EQ(Panel->CommFrame()->ConditionText(), "");

    // The file has no entry for row 5. Loading leaves such a row unticked but does not wipe the
    // text in its edit.
    Edit(5)->setText("kept");
    Panel->LoadFilterSettings(file);
    EXPECT_TRUE(Box("chkTotalErr")->isChecked());
    EXPECT_TRUE(Box("chkSupFlt3")->isChecked());
    EXPECT_EQ(Edit(3)->text(), "K|1");
    EXPECT_TRUE(Box("chkSupErr3")->isChecked());
    EXPECT_FALSE(Box("chkSupFlt5")->isChecked());
    EXPECT_EQ(Edit(5)->text(), "kept");
    EXPECT_EQ(Panel->CommFrame()->ConditionText(), "奇号个数:2-5;");
    EXPECT_EQ(Panel->CommFrame()->MayFailText(), "奇号个数|");

    // A file without "常用过滤" clears the frame.
    TShareFunc::WriteTextFile(Root / "g.byp", "[过滤]\r\n号码和值过滤=K|2\r\n");
    Panel->LoadFilterSettings(QString::fromStdString((Root / "g.byp").string()));
    EXPECT_EQ(Panel->CommFrame()->ConditionText(), "");
    // The file has no error section either, and that switches the total window off.
    EXPECT_FALSE(Box("chkTotalErr")->isChecked());
    EXPECT_EQ(Edit(3)->text(), "K|2");
}

// A setting file may name a plug-in in another case than it was registered with (the key
// a file is read by is lower-cased): its row takes it, and saving writes the registered name.
TEST_F(FilterPanel, APluginRowTakesItsNameInAnyCase) {
    Workspace->Settings().WriteString(PluginSection, "SumX", "1&_&x&_&Com\\sumx.so");
    Panel.reset();
    Panel = std::make_unique<TFilterPanel>(*Workspace, Hooks, &Tabs, &Footer);
    ASSERT_EQ(Box("chkDllFlt1")->text(), "SumX");
    for (const char* name : {"sumx", "SUMX", "SumX"}) {
        SCOPED_TRACE(name);
        Panel->ClearFilterConditions();
        TShareFunc::WriteTextFile(Root / "p.byp", std::string("[过滤]\r\n") + name + "=30-33\r\n");
        Panel->LoadFilterSettings(QString::fromStdString((Root / "p.byp").string()));
        EXPECT_TRUE(Box("chkDllFlt1")->isChecked());
        ASSERT_TRUE(Panel->SaveFilterSettings(QString::fromStdString((Root / "q.byp").string())));
        const TExtIniFile saved((Root / "q.byp").string());
        std::vector<std::string> keys;
        saved.ReadSectionKeys("过滤", keys);
        EXPECT_EQ(keys, std::vector<std::string>{"SumX"});
        EXPECT_EQ(saved.ReadString("过滤", "SumX", ""), "30-33");
    }
}

// A file saved with the window off loads it off with bounds 0-0; the boxes keep theirs, so
// the bounds after a restart are those of the first start.
TEST_F(FilterPanel, AWindowThatIsOffKeepsTheBoundsShown) {
    const QString file = QString::fromStdString((Root / "off.byp").string());
    ASSERT_TRUE(Panel->SaveFilterSettings(file));
    EXPECT_EQ(TExtIniFile((Root / "off.byp").string()).ReadString("容错", "总容错", ""), "N|0-4");
    Panel->LoadFilterSettings(file);
    EXPECT_FALSE(Box("chkTotalErr")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&Footer, "cbxTotalErr1")->currentText(), "0");
    EXPECT_EQ(Find<QComboBox>(&Footer, "cbxTotalErr2")->currentText(), "4");
}

TEST_F(FilterPanel, SettingsChangedFlag) {
    bool changed = false;
    Panel->SettingsChanged = [&] { changed = true; };
    Panel->SettingsCleared = [&] { changed = false; };
    Box("chkSupFlt3")->click();
    EXPECT_TRUE(changed);
    Panel->ClearFilterConditions();
    EXPECT_FALSE(changed);
    // Loading changes the rows like the user would.
    TShareFunc::WriteTextFile(Root / "g.byp", "[过滤]\r\n号码和值过滤=K|2\r\n");
    Panel->LoadFilterSettings(QString::fromStdString((Root / "g.byp").string()));
    EXPECT_TRUE(changed);
}

TEST_F(FilterPanel, DamagedSettingFileLeavesThePanelAlone) {
    Box("chkSupFlt5")->click();
    Edit(5)->setText("K|5");
    // The valid row stands before the damaged window, where a letter takes the place of the lower
    // bound. A load that applied values while reading would already have ticked row 3, so the file
    // has to be judged as a whole first.
    TShareFunc::WriteTextFile(Root / "bad.byp",
                              "[过滤]\r\n号码和值过滤=K|2\r\n[容错]\r\n总容错=Y|a-3\r\n");
    Panel->LoadFilterSettings(QString::fromStdString((Root / "bad.byp").string()));
    EXPECT_EQ(Prompt.LastText(), "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");
    EXPECT_TRUE(Box("chkSupFlt5")->isChecked());
    EXPECT_EQ(Edit(5)->text(), "K|5");
    EXPECT_FALSE(Box("chkSupFlt3")->isChecked());
    EXPECT_FALSE(Box("chkTotalErr")->isChecked());
}

TEST_F(FilterPanel, SaveCommandReportsAFailedWrite) {
    TFileDialogRequest asked;
    Hooks.FileDialog = [&](QWidget*, const TFileDialogRequest& request) {
        asked = request;
        return TFileDialogAnswer{QString::fromStdString((Root / "none" / "f.byp").string())};
    };
    Panel->actFileSaveFltSetExecute(nullptr, "202400130选7过滤方案");
    Hooks.FileDialog = nullptr;
    EXPECT_EQ(asked.Filter, "投注方案文件(*.byp)|*.byp");
    EXPECT_EQ(asked.DefaultExt, "byp");
    EXPECT_EQ(asked.FileName, "202400130选7过滤方案");
    EXPECT_EQ(Prompt.LastText(), "对不起，保存文件失败！");
}

TEST_F(FilterPanel, FilterCommand) {
    // No store: refused before anything is collected into a run.
    Box("chkDoChip")->setChecked(false);
    Panel->actFilterExecute();
    EXPECT_EQ(Prompt.LastText(), "对不起，请先进行投注操作！");

    TStoreWriter writer(Root / "work" / CurStoreName);
    ASSERT_TRUE(writer.Open());
    for (const char* t : {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "10 12 14 16 18 20 22"})
        writer.WriteRecord(t);
    ASSERT_TRUE(writer.Commit());
    bool undo = false;
    Panel->UndoAvailable = [&] { undo = true; };
    // The store exists now, but no condition is set. The run is refused without storing an undo
    // step.
    Panel->actFilterExecute();
    EXPECT_EQ(Prompt.LastText(), "对不起，请先设置过滤条件！");
    EXPECT_EQ(Snapshots(), 0);
    EXPECT_TRUE(undo);

    // The tickets have 4, 3 and 0 odd numbers, so the range 2-5 keeps two and removes the third,
    // whose numbers are all even.
    Find<QCheckBox>(Panel->CommFrame(), "chkComm1")->click(); // odd count 2-5
    Panel->actFilterExecute();
    EXPECT_EQ(Snapshots(), 1);
    // Only the counts before the first blank line are compared; the text after it is not checked.
    EXPECT_EQ(Prompt.LastText().substr(0, Prompt.LastText().find("\r\n\r\n")),
              "过滤前为：3 注。\r\n过滤后为：2 注。");

    // "原单处理" runs first; when it produces nothing, nothing is filtered.
    Box("chkDoChip")->setChecked(true);
    Panel->Regenerate = [] { return nullptr; };
    // Clearing the recorded messages makes the check below speak for this run alone. A null result
    // from Regenerate ends the command without a message and without a further undo step.
    Prompt.Messages.clear();
    Panel->actFilterExecute();
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(FilterPanel, AMissingPluginIsOfferedForDownloadOnlyWhenItCanBeFetched) {
    using TMessage = TScriptedPrompt::TMessage;
    Click(&Tabs, "btnDllFlt0");
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages.back().MessageKind, TMessage::Warning);

    std::string fetched;
    Hooks.DownloadPlugin = [&fetched](QWidget*, const std::string& name,
                                      const std::filesystem::path&) {
        fetched = name;
        return false;
    };
    Prompt.Answers = {TMsgButton::Yes};
    Click(&Tabs, "btnDllFlt0");
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages.back().MessageKind, TMessage::Question);
    EXPECT_EQ(fetched, "测试插件");
}
