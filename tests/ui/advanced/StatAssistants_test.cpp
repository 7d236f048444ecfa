// The statistics assistants from the advanced editors: the error assistant hands its range
// into the editor's own window.
#include "AdvancedUiFixture.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "ui/filters/advanced/StatAssistants.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/stats/frmFltAssistant.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace jdx;
using namespace jdx::ui;

namespace {

class EditorAssistantsTest : public test::AdvancedUiTest {
protected:
    void SetUp() override {
        AdvancedUiTest::SetUp();
        InstallEditorAssistants(*Workspace, Hooks);
    }
};

TEST_F(EditorAssistantsTest, ErrorAssistantFillsTheEditorsOwnWindow) {
    TFilter* filter = Registry.FilterByName(CodeCountFilterName);
    ASSERT_NE(filter, nullptr);
    QString range;
    // These values cannot come from a filled window, so a callback that never ran is not taken for
    // a result.
    int low = -1, high = -1;
    EditWith(*filter, [&](TfrmFltBase* editor) {
        Click(editor, "btnSelectFirst");
        // The assistant needs a condition to count on, so the range 3 to 4 is added to the list
        // before its button is tried.
        Select(editor, "cbxFzType", "奇号个数");
        Select(editor, "cbxMin", "3");
        Select(editor, "cbxMax", "4");
        Click(editor, "btnAdd");
        auto* button = Child<QPushButton>(editor, "btnErrHelp");
        ASSERT_TRUE(button->isEnabled());
        // The handler for the nested dialog is registered before the click. The click returns once
        // that dialog has closed, so the spin boxes can be read right after it.
        WhenModal<TfrmFltErrAssistant>([&range](TfrmFltErrAssistant* dialog) {
            EXPECT_EQ(dialog->findChild<QLabel*>("lblHeading")->text().toStdString(),
                      std::string(CodeCountFilterName) + " 历史容错统计");
            EXPECT_FALSE(dialog->Result().Values.empty());
            range = dialog->RangeText();
            Click(dialog, "btnOneFltOk");
        });
        button->click();
        low = Child<QSpinBox>(editor, "edtCanErr1")->value();
        high = Child<QSpinBox>(editor, "edtCanErr2")->value();
    });
    ASSERT_FALSE(range.isEmpty());
    EXPECT_EQ(QString("%1-%2").arg(low).arg(high), range);
}

} // namespace
