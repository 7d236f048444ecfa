#include "core/commands/StoreEdit.h"

#include "core/commands/WriteScope.h"
#include "core/tickets/LtcResult.h"

namespace jdx {
namespace {

// Collects expanded tickets in a caller's list, which must outlive the sink because only a
// reference is held. The text is copied, so the view need not stay valid.
class TListSink : public IRecordSink {
public:
    explicit TListSink(std::vector<std::string>& list) : FList(list) {}
    bool WriteRecord(std::string_view text) override {
        FList.emplace_back(text);
        return true;
    }

private:
    std::vector<std::string>& FList;
};

} // namespace

std::vector<std::string> TStoreEdit::Expand(const std::string& compound, int k) {
    std::vector<std::string> tickets;
    TListSink sink(tickets);
    TLtcResult::ExpandCompound(compound, sink, k);
    return tickets;
}

bool TStoreEdit::Load(std::vector<std::string>& records) const {
    return TChipResult::ReadStore(FStore, records, false);
}

bool TStoreEdit::Save(const std::vector<std::string>& records) const {
    // An empty list goes through ClearStore instead of WriteStore, as when the last record is
    // deleted.
    return records.empty() ? TChipResult::ClearStore(FStore)
                           : TChipResult::WriteStore(FStore, records);
}

int64_t TStoreEdit::Replace(int record, const std::string& compound) {
    std::vector<std::string> records;
    if (!Load(records) || record < 1 || record > static_cast<int>(records.size()))
        return 0;
    // The old record fixes the ticket size: replacing a ticket of 6 numbers expands the compound
    // into tickets of 6.
    std::vector<std::string> tickets =
        Expand(compound, TLtcResult::NumberCount(records[record - 1]));
    if (tickets.empty())
        return 0;
    // Other records keep their positions. Replacing record 2 of A, B, C by X, Y, Z gives A, Z, C,
    // X, Y.
    records[record - 1] = tickets.back();
    records.insert(records.end(), tickets.begin(), tickets.end() - 1);
    return Save(records) ? static_cast<int64_t>(tickets.size()) : -1;
}

int64_t TStoreEdit::Delete(int first, int last) {
    std::vector<std::string> records;
    if (!Load(records) || first < 1 || last < first)
        return 0;
    // A range past the end is cut: with 5 records, Delete(4, 9) removes records 4 and 5 and
    // answers 2.
    const int end = std::min(last, static_cast<int>(records.size()));
    if (first > end)
        return 0;
    records.erase(records.begin() + (first - 1), records.begin() + end);
    return Save(records) ? end - first + 1 : -1;
}

int64_t TStoreEdit::Append(const std::string& compound, int k) {
    std::vector<std::string> records;
    if (!Load(records))
        return 0;
    const std::vector<std::string> tickets = Expand(compound, k);
    if (tickets.empty())
        return 0;
    records.insert(records.end(), tickets.begin(), tickets.end());
    return Save(records) ? static_cast<int64_t>(tickets.size()) : -1;
}

TCommandResult TRecordEditCommand::Execute(TWorkspace& workspace) const {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    TStoreEdit edit(workspace.StorePath());
    int64_t changed = 0;
    switch (Kind) {
    case Replace:
        changed = edit.Replace(Record, Compound);
        break;
    case Delete:
        changed = edit.Delete(Record, Last);
        break;
    case Append:
        changed = edit.Append(Compound, K);
        break;
    }
    if (changed < 0)
        return TCommandResult::Failed(TMsg::StoreSaveFailed);
    if (changed == 0 && Kind != Delete)
        return TCommandResult::Refused(TMsg::TicketInvalid);
    TCommandResult result = TCommandResult::Done();
    result.Count = changed;
    return result;
}

} // namespace jdx
