#include "ui/filters/advanced/AdvancedEditors.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "ui/filters/advanced/frmFltCommFz.h"
#include "ui/filters/advanced/frmFltHisItem.h"
#include "ui/filters/advanced/frmFltInherit.h"
#include "ui/filters/advanced/frmFltKjBase.h"

#include <QApplication>

namespace jdx::ui {
namespace {

// Creates the dialog with FName as caption, SetCondition, lets setup finish it, runs it modally
// and stores the condition when the user confirmed.
template <class Form>
bool RunEditor(TFilter& filter, const std::function<void(Form&)>& setup = nullptr) {
    Form form(QApplication::activeWindow());
    form.setWindowTitle(QString::fromStdString(filter.FName));
    form.SetCondition(QString::fromStdString(filter.FCondition));
    if (setup)
        setup(form);
    form.exec();
    if (form.Cancelled())
        return false;
    filter.FCondition = form.GetCondition().toStdString();
    return true;
}

template <class Form> void Register(const char* name) {
    RegisterFilterEditor(name, [](TFilter& filter) { return RunEditor<Form>(filter); });
}

} // namespace

void RegisterAdvancedEditors() {
    const struct {
        const char* Name;
        int Kind;
    } countKinds[] = {{CodeCountFilterName, 0},
                      {CodeSumFilterName, 1},
                      {SeqCodeCountFilterName, 2},
                      {CodeMissFilterName, 3},
                      {DisperseFilterName, 4}};
    for (const auto& entry : countKinds) {
        const int fallback = entry.Kind;
        RegisterFilterEditor(entry.Name, [fallback](TFilter& filter) {
            const auto* count = dynamic_cast<const TCodeCountFilter*>(&filter);
            const int kind = count ? count->FKind : fallback;
            return RunEditor<TfrmFltCommFz>(filter,
                                            [kind](TfrmFltCommFz& form) { form.SetKind(kind); });
        });
    }
    Register<TfrmFltHisItem>(HisItemFilterName);
    Register<TfrmFltKjRecord>(KjRecFilterName);
    Register<TfrmFltHotCode>(HotCodeFilterName);
    Register<TfrmFltInherit>(InheritCodeFilterName);
}

} // namespace jdx::ui
