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

// Tail, gap, single-value, number-match and grid editors.
#include "core/filters/advanced/CoolFilter.h"
#include "core/filters/advanced/DisCountFilter.h"
#include "core/filters/advanced/GwTypeFilter.h"
#include "core/filters/advanced/HzJoFilter.h"
#include "core/filters/advanced/IntersectFilter.h"
#include "core/filters/advanced/MantissaFilter.h"
#include "core/filters/advanced/MissGWFilter.h"
#include "core/filters/advanced/OneValDelFilter.h"
#include "core/filters/advanced/RangeFilter.h"
#include "core/filters/advanced/ScrewFilter.h"
#include "core/filters/advanced/ShotNumFilter.h"
#include "ui/filters/advanced/frmDisCountFlt.h"
#include "ui/filters/advanced/frmFltCool.h"
#include "ui/filters/advanced/frmFltHzJo.h"
#include "ui/filters/advanced/frmFltIntersection.h"
#include "ui/filters/advanced/frmFltMantissa.h"
#include "ui/filters/advanced/frmFltMissGW.h"
#include "ui/filters/advanced/frmFltRange.h"
#include "ui/filters/advanced/frmFltScrew.h"
#include "ui/filters/advanced/frmGwType.h"
#include "ui/filters/advanced/frmOneValDel.h"
// Position, remainder, section, pair, companion, grade and feature filters.
#include "core/filters/advanced/CodeEigenFilter.h"
#include "core/filters/advanced/CodeGradeFilter.h"
#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/HMDPFilter.h"
#include "core/filters/advanced/ModCountFilter.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/filters/advanced/SectionFilter.h"
#include "core/filters/advanced/SubCombFilter.h"
#include "core/filters/advanced/XsxkFilter.h"
#include "ui/filters/advanced/frmFltCodeEigen.h"
#include "ui/filters/advanced/frmFltCodeGrade.h"
#include "ui/filters/advanced/frmFltFree.h"
#include "ui/filters/advanced/frmFltHMDP.h"
#include "ui/filters/advanced/frmFltModCount.h"
#include "ui/filters/advanced/frmFltSection.h"
#include "ui/filters/advanced/frmFltSub.h"
#include "ui/filters/advanced/frmFltXSXK.h"
#include "ui/filters/advanced/frmPosModFlt.h"
// Media filters.
#include "core/filters/advanced/HitFBFilter.h"
#include "core/filters/advanced/SupMTFilter.h"
#include "ui/filters/advanced/frmFltHitFB.h"
#include "ui/filters/advanced/frmFltSupMt.h"

#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include <QApplication>

namespace jdx::ui {
namespace {

// Finishes a new editor dialog from the filter it edits (the kind or mode of its class).
template <class Form> using TSetup = std::function<void(const TFilter& filter, Form& form)>;

// Creates the dialog with FName as caption (unless it keeps the caption it gives itself),
// SetCondition, lets setup finish it, runs it modally and stores the condition when the user
// confirmed.
template <class Form>
bool RunEditor(TWorkspace& workspace, const TAppHooks& hooks, TFilter& filter, bool ownCaption,
               const TSetup<Form>& setup) {
    Form form(workspace, hooks, QApplication::activeWindow());
    if (!ownCaption)
        form.setWindowTitle(QString::fromStdString(filter.FName));
    form.SetCondition(QString::fromStdString(filter.FCondition));
    if (setup)
        setup(filter, form);
    form.exec();
    if (form.Cancelled())
        return false;
    filter.FCondition = form.GetCondition().toStdString();
    return true;
}

// The editors are opened on the workspace and the hooks the table belongs to.
struct TRegistrar {
    TFilterEditors& Editors;
    TWorkspace& Workspace;
    const TAppHooks& Hooks;

    template <class Form>
    void Add(const char* name, TSetup<Form> setup = nullptr, bool ownCaption = false) const {
        Editors.Register(name, [&workspace = Workspace, &hooks = Hooks, setup = std::move(setup),
                                ownCaption](TFilter& filter) {
            return RunEditor<Form>(workspace, hooks, filter, ownCaption, setup);
        });
    }
};

} // namespace

void RegisterAdvancedEditors(TWorkspace& workspace, TAppHooks& hooks) {
    const TRegistrar registrar{hooks.FilterEditors, workspace, hooks};
    const struct {
        const char* Name;
        int Kind;
    } countKinds[] = {{CodeCountFilterName, 0},
                      {CodeSumFilterName, 1},
                      {SeqCodeCountFilterName, 2},
                      {CodeMissFilterName, 3},
                      {DisperseFilterName, 4}};
    for (const auto& entry : countKinds)
        registrar.Add<TfrmFltCommFz>(
            entry.Name, [fallback = entry.Kind](const TFilter& filter, TfrmFltCommFz& form) {
                const auto* count = dynamic_cast<const TCodeCountFilter*>(&filter);
                form.SetKind(count ? count->FKind : fallback);
            });
    registrar.Add<TfrmFltHisItem>(HisItemFilterName);
    registrar.Add<TfrmFltKjRecord>(KjRecFilterName);
    registrar.Add<TfrmFltHotCode>(HotCodeFilterName);
    registrar.Add<TfrmFltInherit>(InheritCodeFilterName);

    // Tail, gap, single-value, number-match and grid editors.
    registrar.Add<TfrmFltMissGW>(MissGWFilterName);
    registrar.Add<TfrmDisCountFlt>(DisCountFilterName);
    registrar.Add<TfrmOneValDel>(OneValDelFilterName);
    registrar.Add<TfrmFltMantissa>(MantissaFilterName);
    registrar.Add<TfrmGwType>(GwTypeFilterName);
    registrar.Add<TfrmFltHzJo>(HzJoFilterName);
    registrar.Add<TfrmFltCool>(CoolFilterName);
    registrar.Add<TfrmFltShotNum>(ShotNumFilterName);
    registrar.Add<TfrmFltRange>(RangeFilterName);
    registrar.Add<TfrmFltScrew>(ScrewFilterName);
    for (const char* name : {IntersectDeleteFilterName, IntersectKeepFilterName})
        registrar.Add<TfrmFltIntersection>(
            name, [](const TFilter& filter, TfrmFltIntersection& form) {
                const auto* intersect = dynamic_cast<const TIntersectDeleteFilter*>(&filter);
                form.SetKeepMode(intersect && !intersect->FDeleteMode);
            });

    // Position, remainder, section, pair, companion, grade and feature filters.
    registrar.Add<TfrmFltFree>(FreeFilterName);
    registrar.Add<TfrmFltModCount>(ModCountFilterName);
    registrar.Add<TfrmFltSection>(SectionFilterName);
    registrar.Add<TfrmFltMissSection>(MissSectionFilterName);
    registrar.Add<TfrmPosModFlt>(PosModFilterName);
    registrar.Add<TfrmFltCodeEigen>(CodeEigenFilterName);
    registrar.Add<TfrmFltXSXK>(XsxkFilterName);
    registrar.Add<TfrmFltHMDP>(HMDPFilterName);
    registrar.Add<TfrmFltCodeGrade>(CodeGradeFilterName);
    for (const char* name : {SubCombFilterName, SumCombFilterName})
        registrar.Add<TfrmFltSub>(name, [](const TFilter& filter, TfrmFltSub& form) {
            const auto* pair = dynamic_cast<const TSubCombFilter*>(&filter);
            form.SetMode(pair ? pair->FMode : 0);
        });

    // Media filters: both dialogs keep their own captions.
    registrar.Add<TfrmFltSupMt>(SupMTFilterName, nullptr, true);
    registrar.Add<TfrmFltHitFB>(HitFBFilterName, nullptr, true);
}

} // namespace jdx::ui
