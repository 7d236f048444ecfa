// What a desktop user expects of the main window's files: the recent list ("最近打开"),
// files dropped on the window, and a title that names the plan and shows unsaved changes.
#include "MainFixture.h"

#include "core/shell/ExtIniFile.h"
#include "ui/filters/frmBatchFlt.h"
#include "ui/shell/RecentFiles.h"
#include "ui/tickets/fraChipCode.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

constexpr const char* Caption = "博远网金鼎星过滤软件 1.4";

class WindowFilesTest : public MainFixture {
protected:
    TfraChipCode* Chips() { return Find<TfraChipCode>("fraChipCode1"); }
    QCheckBox* TotalErr() { return Find<QCheckBox>("chkTotalErr"); }
    bool Modified() { return Workspace->ProjectModified; }

    // A plan file with the sections asked for: the bet part with compound, and a filter
    // part that switches the total error window on.
    std::filesystem::path WriteSettings(const char* name, bool bet, bool filters,
                                        const char* compound = "01 02 03 04 05 06 07 08") {
        const auto file = Home / name;
        std::ofstream out(file, std::ios::binary);
        if (bet)
            out << "[投注]\r\n彩票期号=2026001\r\n投注复式=" << compound
                << "\r\n投注方式=全排列\r\n\r\n";
        if (filters)
            out << "[过滤]\r\n常用过滤=号码和值:20-30;\r\n\r\n[容错]\r\n常用过滤=\r\n"
                << "高级过滤=\r\n总容错=Y|0-1\r\n";
        return file;
    }
    void Save(const char* command, const std::filesystem::path& file) {
        Files = {file};
        Trigger(command);
    }
    std::vector<QString> RecentNames() const {
        std::vector<QString> names;
        for (const TRecentFile& entry : Main->RecentFiles()->Entries())
            names.push_back(QFileInfo(entry.Path).fileName());
        return names;
    }
    void ChooseRecent(int number) {
        QAction* entry = Main->findChild<QAction*>(QString("mnuRecent%1").arg(number));
        ASSERT_NE(entry, nullptr) << number;
        entry->trigger();
        QApplication::processEvents(); // the entry opens once the menu is done
    }
    // Drags the files onto the window and drops them; false when the window refused them.
    bool Drop(const std::vector<std::filesystem::path>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const auto& file : files)
            urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(Main.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Main.get(), &drop);
        QApplication::processEvents(); // the files open once the drop is answered
        return drop.isAccepted();
    }
};

TEST_F(WindowFilesTest, RecentListHoldsTheLastTenFilesNewestFirstAcrossRestarts) {
    EXPECT_FALSE(Main->Menu("mnuRecentFiles")->menuAction()->isEnabled());
    Chips()->SetSelected("01 02 03 04 05 06 07 08");
    Save("actFileSaveProj", Home / "plan.byp");
    Save("actFileSaveChipSet", Home / "bet.byp");
    Save("actFileSaveFltSet", Home / "filters.byp");
    EXPECT_EQ(RecentNames(), (std::vector<QString>{"filters.byp", "bet.byp", "plan.byp"}));
    // Each entry shows what it opens as.
    const QList<QAction*> entries = Main->Menu("mnuRecentFiles")->actions();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "&1 filters.byp\t过滤设置");
    EXPECT_EQ(entries[1]->text(), "&2 bet.byp\t投注设置");
    EXPECT_EQ(entries[2]->text(), "&3 plan.byp\t投注方案");
    EXPECT_EQ(Workspace->Settings().ReadString("frmMain", "Recent3", ""),
              "actFileLoadProj|" + (Home / "plan.byp").string());

    Restart();
    EXPECT_EQ(RecentNames(), (std::vector<QString>{"filters.byp", "bet.byp", "plan.byp"}));
    // Ten at most; a file saved again moves to the top instead of appearing twice.
    for (int i = 1; i <= 9; ++i)
        Save("actFileSaveProj", Home / ("p" + std::to_string(i) + ".byp"));
    Prompt.Answers = {TMsgButton::Yes}; // replace the file
    Save("actFileSaveProj", Home / "p5.byp");
    const std::vector<QString> names = RecentNames();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "p5.byp");
    EXPECT_EQ(names[1], "p9.byp");
    EXPECT_EQ(names.back(), "filters.byp");
    EXPECT_EQ(std::count(names.begin(), names.end(), "p5.byp"), 1);

    Main->findChild<QAction*>("mnuRecentClear")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(RecentNames().empty());
    EXPECT_EQ(Workspace->Settings().ReadString("frmMain", "Recent1", "none"), "none");
}

TEST_F(WindowFilesTest, RecentEntryOpensAsItsCommandWithItsQuestion) {
    const auto plan = WriteSettings("周三方案.byp", true, true, "01 02 03 04 05 06 07 08");
    Files = {plan};
    Trigger("actFileLoadProj");
    ASSERT_EQ(Chips()->GetSelected(), "01 02 03 04 05 06 07 08");
    Chips()->ClickNumber(20); // an unsaved change
    ASSERT_TRUE(Modified());

    Prompt.Answers = {TMsgButton::Cancel};
    ChooseRecent(1);
    EXPECT_TRUE(Prompt.LastText().starts_with("当前投注方案被修改"));
    EXPECT_EQ(Chips()->GetSelected(), "01 02 03 04 05 06 07 08 20"); // kept
    Prompt.Answers = {TMsgButton::No};
    ChooseRecent(1);
    EXPECT_EQ(Chips()->GetSelected(), "01 02 03 04 05 06 07 08");
    EXPECT_FALSE(Modified());

    // A file gone since leaves the list with a message.
    std::filesystem::remove(plan);
    ChooseRecent(1);
    EXPECT_EQ(Prompt.LastText(), "对不起，该文件已经不存在！\r\n" + plan.string());
    EXPECT_TRUE(RecentNames().empty());
}

TEST_F(WindowFilesTest, TitleNamesThePlanAndMarksUnsavedChanges) {
    EXPECT_EQ(Main->windowTitle(), QString(Caption) + "[*]");
    Chips()->SetSelected("01 02 03 04 05 06 07 08");
    Save("actFileSaveProj", Home / "周三方案.byp");
    EXPECT_EQ(Main->windowTitle(), "金鼎星 — 周三方案[*]");
    EXPECT_FALSE(Main->isWindowModified());
    Chips()->ClickNumber(20);
    EXPECT_TRUE(Main->isWindowModified());

    // The plan comes back with its name when it was saved at exit, without it otherwise.
    Prompt.Answers = {TMsgButton::Yes}; // replace the file
    Save("actFileSaveProj", Home / "周三方案.byp");
    Restart();
    EXPECT_EQ(Main->windowTitle(), "金鼎星 — 周三方案[*]");
    EXPECT_FALSE(Main->isWindowModified());
    Chips()->ClickNumber(21);
    Prompt.Answers = {TMsgButton::No};
    Restart();
    EXPECT_EQ(Main->windowTitle(), QString(Caption) + "[*]");

    Save("actFileSaveProj", Home / "周五方案.byp");
    Trigger("actFileNewProj");
    EXPECT_EQ(Main->windowTitle(), QString(Caption) + "[*]");
}

// Each kind of file dropped on the window does what its menu command does with it.
TEST_F(WindowFilesTest, DroppedFilesOpenAsTheirMenuCommandsOpenThem) {
    const auto plan = WriteSettings("plan.byp", true, true, "01 02 03 04 05 06 07 08");
    ASSERT_TRUE(Drop({plan}));
    EXPECT_EQ(Chips()->GetSelected(), "01 02 03 04 05 06 07 08");
    EXPECT_TRUE(TotalErr()->isChecked());
    EXPECT_EQ(Main->windowTitle(), "金鼎星 — plan[*]");

    // A bet setting leaves the filters, a filter setting the numbers.
    TotalErr()->setChecked(false);
    ASSERT_TRUE(Drop({WriteSettings("bet.byp", true, false, "11 12 13 14 15 16 17")}));
    EXPECT_EQ(Chips()->GetSelected(), "11 12 13 14 15 16 17");
    EXPECT_FALSE(TotalErr()->isChecked());
    ASSERT_TRUE(Drop({WriteSettings("filters.flt", false, true)}));
    EXPECT_TRUE(TotalErr()->isChecked());
    EXPECT_EQ(Chips()->GetSelected(), "11 12 13 14 15 16 17");
    EXPECT_EQ(RecentNames(), (std::vector<QString>{"filters.flt", "bet.byp", "plan.byp"}));

    // A ticket file replaces the store as "覆盖" does, with its checks.
    const auto tickets = Home / "tickets.txt";
    std::ofstream(tickets) << "01 02 03 04 05 06 07\r\n02 03 04 05 06 07 08\r\n";
    ASSERT_TRUE(Drop({tickets}));
    EXPECT_EQ(ReadStore(),
              (std::vector<std::string>{"01 02 03 04 05 06 07", "02 03 04 05 06 07 08"}));
    std::ofstream(Home / "bad.ssf") << "not a store";
    ASSERT_TRUE(Drop({Home / "bad.ssf"}));
    EXPECT_EQ(Prompt.LastText(), "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");
    EXPECT_EQ(ReadStore().size(), 2u);

    // Files the program does not open are refused at the door.
    std::ofstream(Home / "notes.odt") << "x";
    EXPECT_FALSE(Drop({Home / "notes.odt"}));
}

TEST_F(WindowFilesTest, DroppedPlanOverUnsavedChangesAsksFirst) {
    Chips()->ClickNumber(3);
    Prompt.Answers = {TMsgButton::Cancel};
    ASSERT_TRUE(Drop({WriteSettings("plan.byp", true, true)}));
    EXPECT_TRUE(Prompt.LastText().starts_with("当前投注方案被修改"));
    EXPECT_EQ(Chips()->GetSelected(), "03");
}

TEST_F(WindowFilesTest, DroppedPlanListJoinsTheBatchDialog) {
    const auto a = WriteSettings("a.byp", true, true);
    const auto b = WriteSettings("b.flt", false, true);
    const auto list = Home / "list.byb";
    std::ofstream(list) << "@1 1 --- --- " << a.string() << "\r\n@1 0 --- --- " << b.string()
                        << "\r\n";
    QStringList listed;
    auto* poll = new QTimer(Main.get());
    QObject::connect(poll, &QTimer::timeout, [&listed, poll] {
        auto* dialog = qobject_cast<TfrmBatchFlt*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        // After the list it opens with has joined.
        QTimer::singleShot(0, dialog, [&listed, dialog] {
            const auto* files = dialog->findChild<QListWidget*>("lstFileList");
            for (int i = 0; i < files->count(); ++i)
                listed << QFileInfo(files->item(i)->text()).fileName();
            dialog->reject();
        });
    });
    poll->start(10);
    ASSERT_TRUE(Drop({list}));
    EXPECT_EQ(listed, (QStringList{"a.byp", "b.flt"}));
}

} // namespace
