#include "core/filters/FltRecover.h"

#include "core/shell/UserPrompt.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <stdexcept>

namespace jdx {
namespace {

// Text without a plus sign comes back whole, because find then answers npos. "01 05 09+03" gives
// "01 05 09".
std::string_view ZoneA(std::string_view text) {
    return text.substr(0, text.find('+'));
}

} // namespace

bool TFltRecover::Load(const std::filesystem::path& file) {
    FEntries.clear();
    std::vector<std::string> texts;
    if (!TChipResult::ReadStore(file, texts, false))
        return false;
    FEntries.reserve(texts.size());
    for (std::string& text : texts)
        FEntries.push_back({std::move(text), false});
    return true;
}

int64_t TFltRecover::SelectedCount() const {
    return std::count_if(FEntries.begin(), FEntries.end(),
                         [](const TEntry& e) { return e.Ticked; });
}

void TFltRecover::SetTicked(size_t index, bool ticked) {
    if (index < FEntries.size())
        FEntries[index].Ticked = ticked;
}

void TFltRecover::ClearSelection() {
    for (TEntry& e : FEntries)
        e.Ticked = false;
}

void TFltRecover::Sort() {
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Text < b.Text; });
}

void TFltRecover::DeleteTicked() {
    std::erase_if(FEntries, [](const TEntry& e) { return e.Ticked; });
}

void TFltRecover::QuerySelect(std::string_view chosenNumbers) {
    // Number sets are 64-bit masks, one bit a number. With 1, 2 and 3 chosen, a ticket holding 1
    // and 4 still has the bit of 4 in outside and is passed over. Ticks are only added, so
    // successive queries accumulate until ClearSelection.
    const uint64_t outside = ~TLtcResult::TextToNumberSet(chosenNumbers);
    for (TEntry& e : FEntries)
        if ((TLtcResult::TextToNumberSet(ZoneA(e.Text)) & outside) == 0)
            e.Ticked = true;
}

bool TFltRecover::Save(const std::filesystem::path& file) const {
    std::vector<std::string> texts;
    texts.reserve(FEntries.size());
    for (const TEntry& e : FEntries)
        texts.push_back(e.Text);
    return TLtcResult::SaveTickets(file, texts, 1);
}

int64_t TFltRecover::Recover(const std::filesystem::path& target, IUserPrompt& prompt) {
    TStoreReader reader;
    const TStoreState state = reader.Open(target);
    if (state == TStoreState::Missing)
        return 0;
    if (state != TStoreState::Ok)
        throw std::runtime_error(StoreDamagedText);
    const int64_t ticked = SelectedCount();
    if (ticked == 0) {
        prompt.ShowWarning(RecoverNothingTicked);
        return 0;
    }
    // The store is rewritten whole through a temporary file rather than appended to in
    // place, so an interrupted recovery leaves the old store.
    const TStoreHeader old = reader.Header();
    TStoreWriter writer(target, old.RecordLength);
    writer.Header() = old;
    bool ok = writer.Open();
    std::string_view record;
    while (ok && reader.Next(record))
        ok = writer.WriteRecord(record);
    for (auto it = FEntries.rbegin(); ok && it != FEntries.rend(); ++it)
        if (it->Ticked)
            ok = writer.WriteRecord(it->Text);
    writer.SetTicketCount(static_cast<int32_t>(old.TicketCount + ticked));
    if (!ok || reader.Failed() || !writer.Commit())
        throw std::runtime_error(writer.LastError().empty() ? StoreDamagedText
                                                            : writer.LastError());
    DeleteTicked();
    prompt.ShowInfo(RecoverDoneText + std::to_string(ticked) + "注");
    return ticked;
}

} // namespace jdx
