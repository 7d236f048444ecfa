// Plans and bet-setting files: new, load and save, and the plan kept across sessions in
// "LastProj.tmp".
#include "core/filters/FltProjectSet.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"
#include "ui/tickets/fraChipCode.h"

#include <QLabel>

namespace jdx::ui {
namespace {

constexpr const char* LoadFailed = "投注方案调出失败，请检查文件是否正确！";
constexpr const char* SaveDone = "保存投注方案成功！";
constexpr const char* SaveFailed = "保存投注方案失败，请检查设置条件是否正确！";
constexpr const char* PlanCommand = "actFileLoadProj";
constexpr const char* BetSettingsCommand = "actFileLoadChipSet";
constexpr const char* FilterSettingsCommand = "actFileLoadFltSet";

std::filesystem::path PathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

class TPlanCommands {
public:
    explicit TPlanCommands(TMainCommands& c) : C(c), Main(c.Main) {}

    void Install() {
        Main.RegisterCommand("actFileNewProj", [this] { actFileNewProj(); });
        Main.RegisterCommand("actFileLoadProj", [this] { actFileLoadProj(); });
        Main.RegisterCommand("actFileSaveProj", [this] { actFileSaveProj(); });
        Main.RegisterCommand("actFileLoadChipSet", [this] { actFileLoadChipSet(); });
        Main.RegisterCommand("actFileSaveChipSet", [this] { actFileSaveChipSet(); });
        Main.RegisterFileOpener(PlanCommand, [this](const QString& file) { OpenPlan(file); });
        Main.RegisterFileOpener(BetSettingsCommand,
                                [this](const QString& file) { OpenBetSettings(file); });
        // A dropped setting file opens as what it holds.
        Main.RegisterFileDrop({PlanFileExt, "flt"}, [this](const QString& file) {
            switch (TFltProjectSet::KindOf(PathOf(file))) {
            case TPlanFileKind::Plan:
                return Main.OpenFile(PlanCommand, file);
            case TPlanFileKind::BetSettings:
                return Main.OpenFile(BetSettingsCommand, file);
            default:
                return Main.OpenFile(FilterSettingsCommand, file);
            }
        });
        QObject::connect(&Main, &TfrmMainBase::autoLoadProject, &C,
                         [this](const QString& file) { LoadProject(file); });
        QObject::connect(&Main, &TfrmMainBase::autoSaveProject, &C,
                         [this](const QString& file) { SaveProject(file); });
    }

    // Nothing is written unless both parts can be collected. The bet settings go first, and if
    // their check fails the filters are not collected at all. Save then writes the filter part
    // through the callback, to the path it hands over.
    bool SaveProject(const QString& file) {
        if (!C.Bet->CollectBetSettings(C.Chip) || !C.Filters->CollectFilters())
            return false;
        return TFltProjectSet::Save(
            PathOf(file), C.Chip, [this](const std::filesystem::path& part) {
                return C.Filters->SaveFilterSettings(QString::fromStdString(part.string()), false);
            });
    }

    // The controls change only after the file was read, so a failed load leaves them as they were.
    bool LoadBetSettings(const QString& file) {
        if (!C.Chip.LoadSettings(PathOf(file)))
            return false;
        C.Bet->ShowBetSettings(C.Chip);
        return true;
    }

    bool LoadProject(const QString& file) {
        if (!LoadBetSettings(file))
            return false;
        C.Filters->LoadFilterSettings(file);
        Workspace().ProjectModified = false;
        return true;
    }

private:
    QString ProposedName() const { return C.IssueName("投注方案"); }
    TWorkspace& Workspace() const { return Main.Workspace(); }
    QString ChipDir() const { return QString::fromStdString(Workspace().Options().DefaultChipDir); }

    void actFileNewProj() {
        if (!Main.ConfirmPlanSaved())
            return;
        C.Filters->ClearFilterConditions();
        Main.ResultList()->ShowEmptyList();
        if (auto* count = Main.findChild<QLabel*>("lblResultCount"))
            count->setText("0");
        C.Bet->ChipCode()->SelectAll(false);
        Workspace().ProjectModified = false;
        Main.SetPlanFile(QString());
    }

    void actFileLoadProj() {
        const QString file = Main.OpenFileName(PlanFileFilter, ChipDir());
        if (!file.isEmpty())
            OpenPlan(file);
    }

    // "调出投注方案" once a file is chosen (the menu, the recent list, a dropped plan).
    void OpenPlan(const QString& file) {
        if (!Main.ConfirmPlanSaved())
            return;
        if (!LoadProject(file)) {
            Workspace().Prompt().ShowWarning(LoadFailed);
            return;
        }
        Main.SetPlanFile(file);
        Main.NoteRecentFile(PlanCommand, file);
    }

    void actFileSaveProj() {
        const QString file =
            Main.SaveFileName(PlanFileFilter, ChipDir(), PlanFileExt, ProposedName());
        if (file.isEmpty())
            return;
        if (!SaveProject(file)) {
            Workspace().Prompt().ShowWarning(SaveFailed);
            return;
        }
        Workspace().ProjectModified = false;
        Main.SetPlanFile(file);
        Main.NoteRecentFile(PlanCommand, file);
        Workspace().Prompt().ShowInfo(SaveDone);
    }

    void actFileLoadChipSet() {
        const QString file = Main.OpenFileName(PlanFileFilter, ChipDir());
        if (!file.isEmpty())
            OpenBetSettings(file);
    }

    void OpenBetSettings(const QString& file) {
        if (!LoadBetSettings(file)) {
            Workspace().Prompt().ShowWarning(LoadFailed);
            return;
        }
        Main.NoteRecentFile(BetSettingsCommand, file);
    }

    void actFileSaveChipSet() {
        const QString file =
            Main.SaveFileName(PlanFileFilter, ChipDir(), PlanFileExt, ProposedName());
        if (!file.isEmpty() && C.Bet->CollectBetSettings(C.Chip) &&
            C.Chip.SaveSettings(PathOf(file)))
            Main.NoteRecentFile(BetSettingsCommand, file);
    }

    TMainCommands& C;
    TfrmMain& Main;
};

} // namespace

void InstallPlanCommands(TMainCommands& commands) {
    auto* plan = new TPlanCommands(commands);
    // TPlanCommands is no QObject and has no parent to delete it, so the end of the command object
    // does.
    QObject::connect(&commands, &QObject::destroyed, [plan] { delete plan; });
    plan->Install();
}

} // namespace jdx::ui
