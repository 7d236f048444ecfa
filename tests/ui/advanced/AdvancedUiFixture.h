#pragma once
// The sample lottery's data home with the advanced filter classes and their editors
// installed, and helpers that drive an editor opened modally by TFilter::Edit.
#include "core/filters/FilterFactory.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/advanced/AdvancedEditors.h"
#include "ui/filters/frmFltBase.h"
#include "ui/lottery/LotteryUiFixture.h"

#include <QComboBox>
#include <QListWidget>

namespace jdx::test {

class AdvancedUiTest : public LotteryUiTest {
protected:
    void SetUp() override {
        LotteryUiTest::SetUp();
        RegisterAdvancedFilters(Workspace->FilterClasses());
        ui::RegisterAdvancedEditors(*Workspace, Hooks);
    }

    // Opens the filter's editor as its row button does, lets act drive it, then confirms
    // (or closes when confirm is false). Answers what Edit answered.
    bool EditWith(TFilter& filter, std::function<void(ui::TfrmFltBase*)> act, bool confirm = true) {
        WhenModal<ui::TfrmFltBase>([act, confirm](ui::TfrmFltBase* editor) {
            act(editor);
            Click(editor, confirm ? "btnOK" : "btnClose");
        });
        return filter.Edit(Hooks.FilterEditors);
    }
    static void Select(QWidget* root, const char* box, const QString& text) {
        if (auto* combo = Child<QComboBox>(root, box)) {
            const int index = combo->findText(text);
            EXPECT_GE(index, 0) << box << " " << text.toStdString();
            combo->setCurrentIndex(index);
        }
    }
    static void Tick(QWidget* root, const char* box) {
        if (auto* check = Child<QAbstractButton>(root, box))
            check->setChecked(true);
    }
    static QStringList Lines(QWidget* root) {
        QStringList lines;
        if (auto* list = Child<QListWidget>(root, "lstFilter"))
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
        return lines;
    }

    TFilterFactory Registry{*Workspace, Workspace->FilterClasses()};
};

} // namespace jdx::test
