// The commands on the ticket store: load, save, sort, re-order, copy, edit, add, delete,
// clear, restore the compound, merge, split, append, last digits, random selection and
// the result shrink.
#include "core/commands/BetCommands.h"
#include "core/commands/StoreCommands.h"
#include "core/commands/StoreEdit.h"
#include "core/commands/TailsCommand.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/Progress.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/main/frmChipEdit.h"
#include "ui/main/frmFltCallback.h"
#include "ui/main/frmRandSelect.h"
#include "ui/main/frmResultUnite.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"
#include "ui/tickets/fraChipCode.h"

#include <QApplication>
#include <QClipboard>
#include <QTableWidget>

#include <set>
#include <unordered_set>

namespace jdx::ui {
namespace {

constexpr const char* LoadFilter =
    "投注结果文件(*.txt)|*.txt|投注结果文件(*.ssf)|*.ssf|所有文件(*.*)|*.*";
constexpr const char* SaveFilter =
    "投注结果文件(*.ssf)|*.ssf|投注结果文件(*.txt)|*.txt|电子表格(*.csv)|*.csv";
constexpr const char* AppendFilter =
    "投注结果文件(*.txt)|*.txt|投注结果文件(*.ltc)|*.ltc|所有文件(*.*)|*.*";
constexpr const char* TextFilter = "投注结果文件(*.txt)|*.txt";
constexpr const char* DiskFileName = "博远网金鼎星过滤软件.txt";
constexpr const char* DiskFailed =
    "对不起，投注结果保存失败！\r\n请检查软驱(A)已经插入了软盘，并且软盘有足够的空间保存本次投注"
    "结果！";
constexpr const char* AppendRunning = "正在进行导入，请稍等 ...";

std::filesystem::path PathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

// Restores the cursor however the command ends.
class TWaitCursor {
public:
    // The override cursor is a stack in Qt: each set needs its own restore, hence the pairing here
    // and the ban on copies.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The ticket text of a list row; empty for the empty row.
QString RowTicket(const QTableWidget* list, int row) {
    // Column 1 holds the ticket. Row -1, which Qt answers when there is no current cell, a missing
    // cell and a text of up to three characters all give an empty string.
    const QTableWidgetItem* cell = row >= 0 ? list->item(row, 1) : nullptr;
    return cell && cell->text().size() > 3 ? cell->text() : QString();
}

// Column 0 holds the record number. A missing cell or a text that is no number gives 0.
int RowRecord(const QTableWidget* list, int row) {
    const QTableWidgetItem* cell = list->item(row, 0);
    return cell ? cell->text().trimmed().toInt() : 0;
}

class TResultCommands {
public:
    explicit TResultCommands(TMainCommands& c) : C(c), Main(c.Main) {}

    void Install() {
        Main.RegisterCommand("actLoadResult", [this] { actLoadResult(); });
        Main.RegisterCommand("actSaveResult", [this] { actSaveResult(); });
        Main.RegisterCommand("actResultSort", [this] { Rewrite(TStoreRewrite::Sort); });
        Main.RegisterCommand("actResultChaos", [this] { Rewrite(TStoreRewrite::Shuffle); });
        Main.RegisterCommand("mnuCopyResult", [this] { mnuCopyResult(); });
        Main.RegisterCommand("actChipEdit", [this] { actChipEdit(); });
        Main.RegisterCommand("actChipDeleteSelect", [this] { actChipDeleteSelect(); });
        Main.RegisterCommand("actChipAdd", [this] { actChipAdd(); });
        Main.RegisterCommand("actChipClear", [this] { actChipClear(); });
        Main.RegisterCommand("actChipResultToFs", [this] { actChipResultToFs(); });
        Main.RegisterCommand("actResultUnite", [this] { actResultUnite(); });
        Main.RegisterCommand("actResultUnCombine", [this] { actResultUnCombine(); });
        Main.RegisterCommand("actResultAppend", [this] { actResultAppend(); });
        Main.RegisterCommand("actResultTail", [this] { actResultTail(); });
        Main.RegisterCommand("actResultSaveToDisk", [this] { actResultSaveToDisk(); });
        Main.RegisterCommand("actRandSelect", [this] { actRandSelect(); });
        Main.RegisterCommand("actFltCallback", [this] { actFltCallback(); });
        for (const char* name : {"actResultShrink1", "actResultShrink2", "actResultShrink3"})
            Main.RegisterTaggedCommand(name, [this](int tag) { actResultShrink(tag); });
        // A ticket file dropped on the window is loaded as "覆盖" loads it.
        Main.RegisterFileDrop({"txt", "ssf"}, [this](const QString& file) { ImportTickets(file); });
    }

private:
    QTableWidget* List() const { return Main.ResultList()->List(); }
    TWorkspace& Workspace() const { return Main.Workspace(); }
    std::filesystem::path Store() const { return Workspace().StorePath(); }
    // Shows the command's message; answers whether it did its work.
    bool Show(const TCommandResult& result) const {
        RenderResult(result, Workspace().Prompt());
        return result.Ok();
    }
    QString ChipDir() const { return QString::fromStdString(Workspace().Options().DefaultChipDir); }
    void RequireStore() const {
        if (!TChipResult::StoreExists(Store(), &Workspace().Prompt()))
            throw CommandRefused(StoreEmptyText);
    }

    void actLoadResult() {
        const QString file = Main.OpenFileName(LoadFilter, ChipDir());
        if (!file.isEmpty())
            ImportTickets(file);
    }

    void ImportTickets(const QString& file) {
        TCommandResult result;
        {
            TWaitCursor wait;
            result = TStoreImportCommand{PathOf(file)}.Execute(Workspace());
        }
        Show(result);
        C.ShowStore();
    }

    void actSaveResult() {
        RequireStore();
        const QString name = QString::fromStdString(Workspace().CurrentLottery().LotteryName +
                                                    Workspace().CurrentIssue()) +
                             "投注结果";
        const QString file = Main.ChooseSaveFile(SaveFilter, ChipDir(), "ssf", name);
        if (file.isEmpty())
            return;
        Show(TStoreExportCommand{PathOf(file)}.Execute(Workspace()));
    }

    void Rewrite(TStoreRewrite operation) {
        TCommandResult result;
        {
            TWaitCursor wait;
            result = TStoreRewriteCommand(operation).Execute(Workspace());
        }
        Show(result);
        if (result.Outcome != TOutcome::Refused)
            C.ShowStore();
    }

    void mnuCopyResult() {
        if (Main.ResultList()->IsEmptyList())
            return;
        // The set keeps each row once and in order, even if selection ranges overlap or were
        // picked in another sequence.
        std::set<int> rows;
        for (const QTableWidgetSelectionRange& range : List()->selectedRanges())
            for (int row = range.topRow(); row <= range.bottomRow(); ++row)
                rows.insert(row);
        QString text;
        // The walk runs backwards, so the bottom row comes first: rows 2, 4 and 5 are copied as 5,
        // 4, 2.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            text += List()->item(*it, 1)->text() + "\r\n";
        QApplication::clipboard()->setText(text);
    }

    // The numbers the edit dialog answers for start; false when cancelled.
    bool EditTicket(QString& text) {
        TfrmChipEdit dialog(Main.Workspace(), Main.Hooks(), &Main);
        if (!dialog.Execute(text))
            return false;
        if (text.contains('#') || text.trimmed().isEmpty())
            Refuse(Workspace().Prompt(), MessageText(TMsg::TicketInvalid));
        return true;
    }

    void actChipEdit() {
        const int row = List()->currentRow();
        QString text = RowTicket(List(), row);
        if (text.isEmpty())
            return;
        const int record = RowRecord(List(), row);
        const int page = Main.ResultList()->CurrentPage();
        if (!EditTicket(text))
            return;
        TRecordEditCommand edit;
        edit.Kind = TRecordEditCommand::Replace;
        edit.Record = record;
        edit.Compound = text.toStdString();
        if (!Show(edit.Execute(Workspace())))
            return;
        Main.RefreshResultList(QString(), page);
    }

    void actChipDeleteSelect() {
        if (Main.ResultList()->IsEmptyList())
            return;
        const auto [first, last] = Main.ResultList()->SelectedRecordRange();
        if (first == 0)
            return;
        const int page = Main.ResultList()->CurrentPage();
        TRecordEditCommand edit;
        edit.Kind = TRecordEditCommand::Delete;
        edit.Record = first;
        edit.Last = last;
        Show(edit.Execute(Workspace()));
        Main.RefreshResultList(QString(),
                               std::max(1, std::min(page, TChipResult::PageCountOf(Store()))));
    }

    void actChipAdd() {
        RequireStore();
        const QString current = RowTicket(List(), List()->currentRow());
        const int k = current.isEmpty() ? Workspace().CurrentLottery().CodeCountA
                                        : TLtcResult::NumberCount(current.toStdString());
        QString text;
        if (!EditTicket(text))
            return;
        TRecordEditCommand edit;
        edit.Kind = TRecordEditCommand::Append;
        edit.K = k;
        edit.Compound = text.toStdString();
        if (!Show(edit.Execute(Workspace())))
            return;
        Main.RefreshResultList(QString(), TChipResult::PageCountOf(Store()));
        List()->setCurrentCell(List()->rowCount() - 1, 1);
    }

    void actChipClear() {
        if (!Show(TStoreRewriteCommand(TStoreRewrite::Clear).Execute(Workspace())))
            return;
        Main.ResultList()->ShowEmptyList();
        Main.UpdateResultCounts();
        Workspace().ProjectModified = false;
    }

    void actChipResultToFs() {
        const std::string numbers = TLtcResult::NumberUnion(Workspace().Prompt(), Store());
        if (numbers.empty())
            return;
        C.Bet->ChipCode()->SetSelected(QString::fromStdString(numbers));
        Workspace().Prompt().ShowInfo(
            "投注结果还原完毕，结果如下：\r\n\r\n投注复式：" + numbers + "\r\n" + "投注信息：" +
            TLtcResult::CompoundSummary(Workspace().CurrentLottery(), numbers));
    }

    void actResultUnite() {
        TfrmResultUnite dialog(Main.Workspace(), Main.Hooks(), &Main);
        if (dialog.exec() == QDialog::Accepted)
            C.ShowStore();
    }

    void actResultUnCombine() { Rewrite(TStoreRewrite::Split); }

    void actResultAppend() {
        const QString file = Main.OpenFileName(AppendFilter, ChipDir());
        if (file.isEmpty())
            return;
        const bool duplicates = Workspace().Prompt().Ask("是否导入重复号码？") == TMsgButton::Yes;
        TCommandResult result;
        {
            TWaitCursor wait;
            Workspace().Progress().SetMessage(AppendRunning);
            result = TStoreAppendCommand{PathOf(file), duplicates}.Execute(Workspace());
            Workspace().Progress().Close();
        }
        Show(result);
        C.ShowStore();
    }

    void actResultTail() {
        RequireStore();
        const QString file =
            Main.ChooseSaveFile(TextFilter, ChipDir(), "txt", C.IssueName("投注结果尾数"));
        if (file.isEmpty())
            return;
        Show(TTailsCommand{PathOf(file)}.Execute(Workspace()));
    }

    // Without a floppy drive the export goes to a file the user chooses, named as on disk.
    void actResultSaveToDisk() {
        RequireStore();
        const QString file = Main.ChooseSaveFile(TextFilter, ChipDir(), "txt", DiskFileName);
        if (file.isEmpty())
            return;
        // Saved under a ".txt" name: the command writes text.
        const TCommandResult result = TStoreExportCommand{PathOf(file)}.Execute(Workspace());
        if (result.Ok())
            Workspace().Prompt().ShowInfo(MessageText(result) + "\r\n" + file.toStdString());
        else if (result.Outcome == TOutcome::Failed)
            Workspace().Prompt().ShowWarning(DiskFailed);
        else
            Show(result);
    }

    void actRandSelect() {
        TfrmRandSelect dialog(Main.Workspace(), &Main);
        dialog.StoreWritten = [this] { C.ShowStore(); };
        dialog.exec();
    }

    void actFltCallback() {
        TfrmFltCallback dialog(Main.Workspace(), Main.Hooks(), &Main);
        dialog.StoreChanged = [this] {
            Main.RefreshResultList(QString(), Main.ResultList()->CurrentPage());
        };
        dialog.exec();
    }

    void actResultShrink(int level) {
        TShrinkCommand shrink;
        shrink.Level = level;
        TCommandResult result;
        {
            TWaitCursor wait;
            result = shrink.Execute(Workspace());
        }
        if (result.Outcome != TOutcome::Refused)
            C.ShowStore();
        Show(result);
    }

    TMainCommands& C;
    TfrmMain& Main;
};

} // namespace

void InstallResultCommands(TMainCommands& commands) {
    // Lives as long as the window's command object.
    auto* result = new TResultCommands(commands);
    // TResultCommands is no QObject and so can't be given a parent; the destroyed signal stands in
    // for one.
    QObject::connect(&commands, &QObject::destroyed, [result] { delete result; });
    result->Install();
}

} // namespace jdx::ui
