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

#include "ui/filters/FilterPanel.h"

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

// The same for the dialogs that keep the caption they give themselves.
template <class Form> bool RunOwnCaption(TFilter& filter) {
    Form form(QApplication::activeWindow());
    form.SetCondition(QString::fromStdString(filter.FCondition));
    form.exec();
    if (form.Cancelled())
        return false;
    filter.FCondition = form.GetCondition().toStdString();
    return true;
}

template <class Form> void Register(const char* name) {
    TransitionalEditors().Register(name, [](TFilter& filter) { return RunEditor<Form>(filter); });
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
        TransitionalEditors().Register(entry.Name, [fallback](TFilter& filter) {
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

    // Tail, gap, single-value, number-match and grid editors.
    Register<TfrmFltMissGW>(MissGWFilterName);
    Register<TfrmDisCountFlt>(DisCountFilterName);
    Register<TfrmOneValDel>(OneValDelFilterName);
    Register<TfrmFltMantissa>(MantissaFilterName);
    Register<TfrmGwType>(GwTypeFilterName);
    Register<TfrmFltHzJo>(HzJoFilterName);
    Register<TfrmFltCool>(CoolFilterName);
    Register<TfrmFltShotNum>(ShotNumFilterName);
    Register<TfrmFltRange>(RangeFilterName);
    Register<TfrmFltScrew>(ScrewFilterName);
    for (const char* name : {IntersectDeleteFilterName, IntersectKeepFilterName})
        TransitionalEditors().Register(name, [](TFilter& filter) {
            const auto* intersect = dynamic_cast<const TIntersectDeleteFilter*>(&filter);
            const bool keep = intersect && !intersect->FDeleteMode;
            return RunEditor<TfrmFltIntersection>(
                filter, [keep](TfrmFltIntersection& form) { form.SetKeepMode(keep); });
        });

    // Position, remainder, section, pair, companion, grade and feature filters.
    Register<TfrmFltFree>(FreeFilterName);
    Register<TfrmFltModCount>(ModCountFilterName);
    Register<TfrmFltSection>(SectionFilterName);
    Register<TfrmFltMissSection>(MissSectionFilterName);
    Register<TfrmPosModFlt>(PosModFilterName);
    Register<TfrmFltCodeEigen>(CodeEigenFilterName);
    Register<TfrmFltXSXK>(XsxkFilterName);
    Register<TfrmFltHMDP>(HMDPFilterName);
    Register<TfrmFltCodeGrade>(CodeGradeFilterName);
    for (const char* name : {SubCombFilterName, SumCombFilterName})
        TransitionalEditors().Register(name, [](TFilter& filter) {
            const auto* pair = dynamic_cast<const TSubCombFilter*>(&filter);
            const int mode = pair ? pair->FMode : 0;
            return RunEditor<TfrmFltSub>(filter, [mode](TfrmFltSub& form) { form.SetMode(mode); });
        });

    // Media filters: both dialogs keep their own captions.
    TransitionalEditors().Register(
        SupMTFilterName, [](TFilter& filter) { return RunOwnCaption<TfrmFltSupMt>(filter); });
    TransitionalEditors().Register(
        HitFBFilterName, [](TFilter& filter) { return RunOwnCaption<TfrmFltHitFB>(filter); });
}

} // namespace jdx::ui
