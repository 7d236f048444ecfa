// The commands on the ticket store: load, save, sort, re-order, copy, edit, add, delete,
// clear, restore the compound, merge, split, append, last digits, random selection and
// the result shrink.
#include "core/lottery/CurLottery.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/Progress.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/main/StoreEdit.h"
#include "ui/main/frmChipEdit.h"
#include "ui/main/frmFltCallback.h"
#include "ui/main/frmRandSelect.h"
#include "ui/main/frmResultUnite.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"
#include "ui/tickets/fraChipCode.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTableWidget>

#include <set>
#include <stdexcept>
#include <unordered_set>

namespace jdx::ui {
namespace {

constexpr const char* OpenFailed = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
constexpr const char* LoadFilter =
    "投注结果文件(*.txt)|*.txt|投注结果文件(*.ssf)|*.ssf|所有文件(*.*)|*.*";
constexpr const char* SaveFilter = "投注结果文件(*.ssf)|*.ssf|投注结果文件(*.txt)|*.txt";
constexpr const char* AppendFilter =
    "投注结果文件(*.txt)|*.txt|投注结果文件(*.ltc)|*.ltc|所有文件(*.*)|*.*";
constexpr const char* TextFilter = "投注结果文件(*.txt)|*.txt";
constexpr const char* SaveDone = "投注结果保存成功！";
constexpr const char* SaveFailed = "对不起，投注结果保存失败！";
constexpr const char* DiskFileName = "博远网金鼎星过滤软件.txt";
constexpr const char* DiskFailed =
    "对不起，投注结果保存失败！\r\n请检查软驱(A)已经插入了软盘，并且软盘有足够的空间保存本次投注"
    "结果！";
constexpr const char* BadTicket = "对不起，请正确设置投注结果！";
constexpr const char* ShrinkEmpty = "投注结果为空，请先进行投注操作！";
constexpr const char* ShrinkCancelled = "缩水操作被用户取消！";
constexpr const char* TailRunning = "正在进行转换，请稍等 ...";
constexpr const char* AppendRunning = "正在进行导入，请稍等 ...";
// The conversion reports its position every this many tickets.
constexpr int64_t TailStep = 256;

std::filesystem::path Store() {
    return DataHome().Work(CurStoreName);
}

std::filesystem::path PathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

QString ChipDir() {
    return QString::fromStdString(SystemOptions().DefaultChipDir);
}

// Throws, so the calling command ends right there. Commands call it first, before a file dialog
// opens or an undo snapshot is taken.
void RequireStore() {
    if (!TChipResult::StoreExists(true))
        throw CommandRefused(StoreEmptyText);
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

// The distinct last-digit strings of the store's tickets, in store order; false when
// cancelled or unreadable.
bool TailStrings(std::vector<std::string>& tails) {
    TStoreReader reader;
    if (reader.Open(Store()) != TStoreState::Ok)
        return false;
    Progress().SetMessage(TailRunning);
    Progress().SetMax(reader.RecordCount());
    Progress().SetPosition(0);
    std::unordered_set<std::string> seen;
    std::string_view record;
    for (int64_t i = 0; reader.Next(record); ++i) {
        // The first report comes at ticket 0, then at 256, 512 and so on; a cancel is noticed at
        // the same points. That path returns without closing the progress, which is left to the
        // caller.
        if (i % TailStep == 0) {
            Progress().SetPosition(i);
            if (ProgressCancelled)
                return false;
        }
        const std::string ticket(record);
        std::string tail;
        // Numbers count from 1. A ticket with 05, 12 and 23 gives "523"; a later one with 15, 22
        // and 33 gives the same string, and the failed insert keeps it out of the list.
        for (int n = 1, count = TLtcResult::NumberCount(ticket); n <= count; ++n)
            tail += TLtcResult::NumberAt(ticket, n).back();
        if (!tail.empty() && seen.insert(tail).second)
            tails.push_back(std::move(tail));
    }
    Progress().Close();
    // The loop also ends when reading fails, so this test keeps a partial list from passing as
    // complete.
    return !reader.Failed();
}

// The commands that change the store themselves take the undo snapshot before the write and
// refresh the list after it. The reverse order would put the changed store into the snapshot.
class TResultCommands {
public:
    explicit TResultCommands(TMainCommands& c) : C(c), Main(c.Main) {}

    void Install() {
        Main.RegisterCommand("actLoadResult", [this] { actLoadResult(); });
        Main.RegisterCommand("actSaveResult", [this] { actSaveResult(); });
        Main.RegisterCommand("actResultSort", [this] { Rewrite(&Sort); });
        Main.RegisterCommand("actResultChaos", [this] { Rewrite(&Shuffle); });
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
        // The three shrink commands share one handler; the tag registered with the command arrives
        // as the shrink level.
        for (const char* name : {"actResultShrink1", "actResultShrink2", "actResultShrink3"})
            Main.RegisterTaggedCommand(name, [this](int tag) { actResultShrink(tag); });
    }

private:
    // Sort and Shuffle bring two store operations to one signature, so that Rewrite can take
    // either as a function pointer.
    static bool Sort(const std::filesystem::path& file, int* errorNumber) {
        return TChipResult::SortStore(file, errorNumber);
    }
    static bool Shuffle(const std::filesystem::path& file, int* errorNumber) {
        return TChipResult::ShuffleStore(file, 0, errorNumber);
    }

    QTableWidget* List() const { return Main.ResultList()->List(); }

    void actLoadResult() {
        const QString file = Main.OpenFileName(LoadFilter, ChipDir());
        if (file.isEmpty())
            return;
        Main.TakeUndoSnapshot();
        bool imported = false;
        TTicketFileReport report;
        {
            // The block ends before the messages below, so the wait cursor is gone when a box
            // opens.
            TWaitCursor wait;
            try {
                // An exception leaves imported false and so ends in the same warning as a plain
                // failure.
                imported = TLtcResult::ImportFile(PathOf(file), Store(), &report);
            } catch (const std::exception&) {
            }
        }
        // There are three endings: a failed import shows the failure text, an import with an
        // incomplete report shows the report's message, and a complete one says nothing. The list
        // is shown again in each case.
        if (!imported)
            TShareFunc::ShowWarning(report.FailureText());
        else if (!report.Complete())
            TShareFunc::ShowWarning(report.Message());
        C.ShowStore();
    }

    void actSaveResult() {
        RequireStore();
        const QString name =
            QString::fromStdString(CurrentLottery().LotteryName + CurrentIssue()) + "投注结果";
        const QString file = Main.SaveFileName(SaveFilter, ChipDir(), "ssf", name);
        if (file.isEmpty())
            return;
        // The suffix picks the format, in either letter case: "a.TXT" gives 1, while "a.ssf" and
        // names with other suffixes give 2.
        const int kind = QFileInfo(file).suffix().compare("txt", Qt::CaseInsensitive) == 0 ? 1 : 2;
        bool saved = false;
        try {
            saved = TLtcResult::ExportFile(PathOf(file), Store(), kind);
        } catch (const std::exception&) {
        }
        if (saved)
            TShareFunc::ShowInfo(SaveDone);
        else
            TShareFunc::ShowWarning(SaveFailed);
    }

    // Common frame of sorting and re-ordering: check, snapshot, operation, message, fresh list.
    // The operation gets the store's path and reports a system error through errorNumber.
    void Rewrite(bool (*operation)(const std::filesystem::path&, int*)) {
        RequireStore();
        Main.TakeUndoSnapshot();
        bool done = false;
        int errorNumber = 0;
        {
            TWaitCursor wait;
            done = operation(Store(), &errorNumber);
        }
        // A number other than 0 is turned into the text for that write error. With 0 there is none
        // to explain, so the general open failure is shown.
        if (!done)
            TShareFunc::ShowWarning(errorNumber != 0 ? WriteFailureText(errorNumber)
                                                     : std::string(OpenFailed));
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
        TfrmChipEdit dialog(&Main);
        if (!dialog.Execute(text))
            return false;
        // The dialog's answer is checked here for both editing and adding; a '#' or a blank text
        // is refused before either command touches the store.
        if (text.contains('#') || text.trimmed().isEmpty())
            TShareFunc::Refuse(BadTicket);
        return true;
    }

    void actChipEdit() {
        const int row = List()->currentRow();
        QString text = RowTicket(List(), row);
        if (text.isEmpty())
            return;
        // Record and page are noted before the dialog opens, so the change and the later refresh
        // refer to the ticket the command started with.
        const int record = RowRecord(List(), row);
        const int page = Main.ResultList()->CurrentPage();
        if (!EditTicket(text))
            return;
        Main.TakeUndoSnapshot();
        const int64_t expanded = TStoreEdit(Store()).Replace(record, text.toStdString());
        // Replace answers in three ways: 0 means the text gave no valid ticket, a negative value
        // means the store could not be written, and a positive one is success.
        if (expanded == 0)
            TShareFunc::Refuse(BadTicket);
        if (expanded < 0)
            TShareFunc::ShowWarning(SaveFailed);
        Main.RefreshResultList(QString(), page);
    }

    void actChipDeleteSelect() {
        if (Main.ResultList()->IsEmptyList())
            return;
        // A first record of 0 means nothing is selected; it ends the command before a snapshot is
        // taken.
        const auto [first, last] = Main.ResultList()->SelectedRecordRange();
        if (first == 0)
            return;
        const int page = Main.ResultList()->CurrentPage();
        Main.TakeUndoSnapshot();
        if (TStoreEdit(Store()).Delete(first, last) < 0)
            TShareFunc::ShowWarning(SaveFailed);
        // Deleting can remove the page being shown. On page 5 with 4 pages left the list moves to
        // 4; if the store is now empty and has 0 pages, the outer max still gives 1.
        Main.RefreshResultList(QString(), std::max(1, std::min(page, TChipResult::PageCountOf())));
    }

    void actChipAdd() {
        RequireStore();
        const QString current = RowTicket(List(), List()->currentRow());
        // The added ticket is measured against the current one: if that has 7 numbers, k is 7.
        // Without a current ticket the lottery's own count is used.
        const int k = current.isEmpty() ? CurrentLottery().CodeCountA
                                        : TLtcResult::NumberCount(current.toStdString());
        QString text;
        if (!EditTicket(text))
            return;
        Main.TakeUndoSnapshot();
        const int64_t added = TStoreEdit(Store()).Append(text.toStdString(), k);
        if (added == 0)
            TShareFunc::Refuse(BadTicket);
        if (added < 0)
            TShareFunc::ShowWarning(SaveFailed);
        // The page count is read after the append, so a page opened by the new ticket is included;
        // the last row is then made current to show it.
        Main.RefreshResultList(QString(), TChipResult::PageCountOf());
        List()->setCurrentCell(List()->rowCount() - 1, 1);
    }

    void actChipClear() {
        // No question is asked, so the snapshot has to be taken before the store is emptied. List,
        // counts and modified flag follow the cleared store.
        Main.TakeUndoSnapshot();
        TChipResult::ClearStore(Store());
        Main.ResultList()->ShowEmptyList();
        Main.UpdateResultCounts();
        ProjectModified = false;
    }

    void actChipResultToFs() {
        // The store is only read here, so no snapshot is needed. The union of its numbers replaces
        // the selection in the number panel; an empty union leaves the selection alone and ends
        // without a message.
        const std::string numbers = TLtcResult::NumberUnion(Store());
        if (numbers.empty())
            return;
        C.Bet->ChipCode()->SetSelected(QString::fromStdString(numbers));
        TShareFunc::ShowInfo("投注结果还原完毕，结果如下：\r\n\r\n投注复式：" + numbers + "\r\n" +
                             "投注信息：" + TLtcResult::CompoundSummary(numbers));
    }

    void actResultUnite() {
        TfrmResultUnite dialog(&Main);
        // The snapshot is handed to the dialog as a hook instead of being taken here, so merely
        // opening and cancelling the dialog doesn't take one.
        dialog.BeforeWrite = [this] { Main.TakeUndoSnapshot(); };
        if (dialog.exec() == QDialog::Accepted)
            C.ShowStore();
    }

    void actResultUnCombine() {
        RequireStore();
        Main.TakeUndoSnapshot();
        std::vector<std::string> lines, singles;
        bool done = false;
        {
            TWaitCursor wait;
            // The store is read into memory whole, because the result is written back to the same
            // file. With CodeCountA at 6, a ticket of 7 numbers holds 7 singles.
            TLtcResult::LoadTickets(Store(), lines, false);
            TLtcResult::SplitCompounds(lines, singles, CurrentLottery().CodeCountA);
            // An empty result is treated as a failure and not saved; otherwise it would overwrite
            // the store with nothing.
            done = !singles.empty() && TLtcResult::SaveTickets(Store(), singles, 2);
        }
        if (!done)
            TShareFunc::ShowWarning(OpenFailed);
        C.ShowStore();
    }

    void actResultAppend() {
        const QString file = Main.OpenFileName(AppendFilter, ChipDir());
        if (file.isEmpty())
            return;
        Main.TakeUndoSnapshot();
        // Only a clear Yes lets repeated tickets in; another answer passes false.
        const bool duplicates = TShareFunc::Ask("是否导入重复号码？") == TMsgButton::Yes;
        // Without a store an empty one is set up first, so that the append has something to add
        // to.
        if (!TChipResult::StoreExists(false))
            TChipResult::ClearStore(Store());
        // Starting at -1 makes an exception count as a failure. An answer of 0 is no failure: the
        // file was handled but added no tickets.
        int64_t added = -1;
        TTicketFileReport report;
        {
            TWaitCursor wait;
            Progress().SetMessage(AppendRunning);
            try {
                added = TLtcResult::AppendFile(PathOf(file), duplicates, Store(), &report);
            } catch (const std::exception&) {
            }
            // Placed after the catch, so the progress is closed after an exception too.
            Progress().Close();
        }
        if (added < 0)
            TShareFunc::ShowWarning(report.FailureText());
        else if (!report.Complete())
            TShareFunc::ShowWarning(report.Message());
        C.ShowStore();
    }

    void actResultTail() {
        RequireStore();
        const QString file = Main.SaveFileName(TextFilter, ChipDir(), "txt",
                                               TMainCommands::IssueName("投注结果尾数"));
        if (file.isEmpty())
            return;
        std::vector<std::string> tails;
        const bool complete = TailStrings(tails);
        // A cancelled or failed collection comes back with the progress still open. Closing it
        // here covers these paths; the command then ends without writing a file.
        Progress().Close();
        if (!complete)
            return;
        if (TLtcResult::SaveTickets(PathOf(file), tails, 1))
            TShareFunc::ShowInfo("保存投注尾数成功！");
        else
            TShareFunc::ShowWarning(SaveFailed);
    }

    // Without a floppy drive the export goes to a file the user chooses, named as on disk.
    void actResultSaveToDisk() {
        RequireStore();
        const QString file = Main.SaveFileName(TextFilter, ChipDir(), "txt", DiskFileName);
        if (file.isEmpty())
            return;
        bool saved = false;
        try {
            // The format is fixed to 1, the one actSaveResult uses for "txt", whatever suffix the
            // user typed.
            saved = TLtcResult::ExportFile(PathOf(file), Store(), 1);
        } catch (const std::exception&) {
        }
        if (saved)
            TShareFunc::ShowInfo(std::string(SaveDone) + "\r\n" + file.toStdString());
        else
            TShareFunc::ShowWarning(DiskFailed);
    }

    void actRandSelect() {
        TfrmRandSelect dialog(&Main);
        dialog.BeforeWrite = [this] { Main.TakeUndoSnapshot(); };
        // The list is refreshed through the hook, so it can follow a write while the dialog is
        // still open; the result of exec isn't needed.
        dialog.StoreWritten = [this] { C.ShowStore(); };
        dialog.exec();
    }

    void actFltCallback() {
        TfrmFltCallback dialog(&Main);
        // Unlike ShowStore, which goes to page 1, this refresh keeps the page the user is on.
        dialog.StoreChanged = [this] {
            Main.RefreshResultList(QString(), Main.ResultList()->CurrentPage());
        };
        dialog.exec();
    }

    void actResultShrink(int level) {
        // Both the file and the list are asked, so a store that exists but shows no tickets is
        // refused as well.
        if (!TChipResult::StoreExists(false) || Main.ResultList()->IsEmptyList())
            TShareFunc::Refuse(ShrinkEmpty);
        const QString before = C.ResultCountText();
        Main.TakeUndoSnapshot();
        // ShrinkResult is given only the level, so the chip must know the store's path before the
        // call.
        C.Chip.OutFile = Store().string();
        int64_t kept = -1;
        std::string error;
        {
            TWaitCursor wait;
            // The runtime_error handler has to stand before the general one, since it is derived
            // from std::exception. Its own text is kept; other exceptions get the general one.
            try {
                kept = C.Chip.ShrinkResult(level);
            } catch (const std::runtime_error& e) {
                error = e.what(); // the damaged store or the full disk, told as such
            } catch (const std::exception&) {
                error = OpenFailed;
            }
        }
        Progress().Close();
        // The list is refreshed before any message and also after an error, so it shows what the
        // store holds now.
        C.ShowStore();
        if (!error.empty()) {
            TShareFunc::ShowWarning(error);
            return;
        }
        // Errors are told before this point, so the option silences only the two notices below.
        if (!SystemOptions().ShowChipInfo)
            return;
        // With errors already handled, a negative count can only mean that the user cancelled.
        if (kept < 0)
            TShareFunc::ShowInfo(ShrinkCancelled);
        else
            TShareFunc::ShowInfo("缩水处理前：" + before.toStdString() + " 注\r\n缩水处理后：" +
                                 std::to_string(kept) + " 注");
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
