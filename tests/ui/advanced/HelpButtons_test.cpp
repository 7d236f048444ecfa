// The help button of every filter editor opens the shipped page of that filter.
#include "AdvancedUiFixture.h"
#include "ui/filters/FilterPanel.h"

#include "core/shell/ShareFunc.h"

#include <QDialog>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace jdx;
using namespace jdx::ui;

namespace {

class HelpButtons : public test::AdvancedUiTest {};

TEST_F(HelpButtons, EveryFilterEditorOpensItsOwnPage) {
    const auto shipped =
        std::filesystem::path(JDX_TEST_DATA_DIR).parent_path().parent_path() / "data" / "help";
    std::string opened;
    Workspace->SetUrlOpener([&opened](const std::string& url) {
        opened = url;
        return true;
    });
    int editors = 0;
    for (std::string_view name : TFilterFactory::Catalogue()) {
        if (!Hooks.FilterEditors.Find(std::string(name)))
            continue;
        SCOPED_TRACE(std::string(name));
        TFilter* filter = Registry.FilterByName(std::string(name));
        ASSERT_NE(filter, nullptr);
        opened.clear();
        // Every editor is a dialog; not every one derives from the editor base.
        WhenModal<QDialog>([](QDialog* editor) {
            Click(editor, "btnHelp");
            editor->reject();
        });
        filter->Edit(Hooks.FilterEditors);
        const std::filesystem::path page =
            QUrl(QString::fromStdString(opened)).toLocalFile().toStdString();
        std::ifstream in(shipped / page.filename(), std::ios::binary);
        const std::string html((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(html.find(name), std::string::npos) << opened << ": the page is not the filter's";
        ++editors;
    }
    EXPECT_GT(editors, 20);
}

} // namespace
