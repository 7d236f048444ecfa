#include "FiltersUiFixture.h"

#include "core/filters/FilterFactory.h"
#include "core/shell/ExtIniFile.h"
#include "ui/filters/frmDllFltManage.h"

#include <QTableWidget>

using namespace jdx;
using namespace jdx::ui;

namespace {

class TDllFltManage : public test::TFiltersUi {
protected:
    void SetUp() override {
        TFiltersUi::SetUp();
        std::filesystem::create_directories(Root / "Com");
        Hooks.FileDialog = [this](QWidget*, const TFileDialogRequest& request) {
            Requests.push_back(request);
            TFileDialogAnswer answer;
            if (!Answers.empty()) {
                answer.FileName = Answers.front();
                Answers.erase(Answers.begin());
            }
            return answer;
        };
    }
    void TearDown() override {
        Hooks.FileDialog = nullptr;
        TFiltersUi::TearDown();
    }

    // Libraries go below the root's Com folder, which is why the saved path can be the relative
    // Com/plugin-sum.so. A failed copy throws and fails the test.
    QString Copy(const char* built, const char* name) {
        const std::filesystem::path target = Root / "Com" / name;
        std::filesystem::copy_file(built, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return QString::fromStdString(target.string());
    }

    std::vector<TFileDialogRequest> Requests;
    std::vector<QString> Answers;
};

TEST_F(TDllFltManage, AddsReordersDeletesAndSavesInGridOrder) {
    // Two registrations of the example under different names in the settings, as a user
    // who copied the library twice would have them.
    Workspace->Settings().WriteString(PluginSection, "甲", "1&_&a&_&Com/a.so");
    Workspace->Settings().WriteString(PluginSection, "乙", "2&_&b&_&Com/b.so");
    TfrmDllFltManage dialog(*Workspace, Hooks);
    auto* grid = Find<QTableWidget>(&dialog, "sgrdDllFlt");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(Find<QLineEdit>(&dialog, "edtDllFilename")->text().toStdString(),
              (Root / "Com/a.so").string());

    Answers = {Copy(JDX_PLUGIN_SUM, "plugin-sum.so")};
    Click(&dialog, "btnAdd");
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Folder.toStdString(), (Root / "Com").string());
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 0)->text(), "和值插件");
    EXPECT_EQ(grid->item(2, 2)->text(), "金鼎星示例");

    Click(&dialog, "btnMoveUp"); // the new row is selected: it moves above 乙
    EXPECT_EQ(grid->item(1, 0)->text(), "和值插件");
    Click(&dialog, "btnMoveUp");
    Click(&dialog, "btnMoveUp"); // not past the first row
    EXPECT_EQ(grid->item(0, 0)->text(), "和值插件");
    grid->selectRow(2);
    Click(&dialog, "btnDelete");
    ASSERT_EQ(grid->rowCount(), 2);

    Click(&dialog, "btnOK");
    std::vector<std::string> keys;
    Workspace->Settings().ReadSectionKeys(PluginSection, keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"和值插件", "甲"}));
    EXPECT_EQ(Workspace->Settings().ReadString(PluginSection, "和值插件", ""),
              "1.0&_&金鼎星示例&_&Com/plugin-sum.so");
    EXPECT_EQ(
        TFilterFactory(*Workspace, Workspace->FilterClasses()).RegisteredPlugin("和值插件")->File,
        Root / "Com/plugin-sum.so");
}

TEST_F(TDllFltManage, ALibraryThatIsNoPluginIsNotAdded) {
    TfrmDllFltManage dialog(*Workspace, Hooks);
    Answers = {Copy(JDX_PLUGIN_SUM_NAMELESS, "x.so")};
    Click(&dialog, "btnAdd");
    EXPECT_EQ(Find<QTableWidget>(&dialog, "sgrdDllFlt")->rowCount(), 0);
    EXPECT_EQ(Prompt.LastText(), NotAPluginText);
    Click(&dialog, "btnClose");
    std::vector<std::string> keys;
    Workspace->Settings().ReadSectionKeys(PluginSection, keys);
    EXPECT_TRUE(keys.empty());
}

} // namespace
