#include "core/tickets/ResultShrink.h"

#include "core/shell/Progress.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace jdx {
namespace {

constexpr int64_t ProgressEvery = 200;

std::string_view TrimText(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    return text;
}

// The store's records in one block with the number set of each, so that a distance is a
// popcount instead of a text walk.
struct TShrinkTickets {
    int RecordLength = 0;
    std::string Bytes;
    std::vector<uint64_t> Masks;

    std::string_view Text(size_t i) const {
        const auto length = static_cast<size_t>(RecordLength);
        return TrimText(std::string_view(Bytes).substr(i * length, length));
    }
};

std::string_view ZoneA(std::string_view text) {
    return TrimText(text.substr(0, text.find('+')));
}

// False for an empty store; a damaged one throws with the damage message.
bool LoadTickets(const std::filesystem::path& store, TShrinkTickets& tickets) {
    TStoreReader reader;
    const TStoreState state = reader.Open(store);
    if (state == TStoreState::Damaged)
        throw std::runtime_error(StoreDamagedText);
    if (state != TStoreState::Ok || reader.RecordCount() == 0)
        return false;
    tickets.RecordLength = reader.RecordLength();
    tickets.Bytes.reserve(static_cast<size_t>(reader.RecordCount()) *
                          static_cast<size_t>(reader.RecordLength()));
    tickets.Masks.reserve(static_cast<size_t>(reader.RecordCount()));
    std::string_view record;
    while (reader.Next(record)) {
        tickets.Bytes.append(record);
        tickets.Masks.push_back(TLtcResult::TextToNumberSet(ZoneA(record)));
    }
    if (reader.Failed())
        throw std::runtime_error(StoreDamagedText);
    return !tickets.Masks.empty();
}

// Marks the kept tickets (the pivots and any candidate left when the loop ends); false when
// the user cancelled.
bool PickPivots(const TShrinkTickets& tickets, int level, std::vector<bool>& chosen,
                IProgress& progress) {
    const size_t count = tickets.Masks.size();
    chosen.assign(count, false);
    // The candidates in index order with their sets beside them. The scan only reads; the
    // few candidates a pivot removes are then cut out block by block. The pivot lies at
    // distance 0 from itself, so it leaves the candidates the same way.
    std::vector<uint32_t> index(count);
    std::vector<uint64_t> mask(tickets.Masks);
    for (size_t i = 0; i < count; ++i)
        index[i] = static_cast<uint32_t>(i);
    std::vector<size_t> drops;
    size_t alive = count;
    uint32_t pivot = 0;
    int threshold = TLtcResult::NumberCount(ZoneA(tickets.Text(0)));
    for (int64_t step = 1;; ++step) {
        if (step % ProgressEvery == 1) {
            progress.SetPosition(step);
            if (progress.Cancelled())
                return false;
        }
        chosen[pivot] = true;
        const uint64_t outside = ~tickets.Masks[pivot];
        int64_t next = -1;
        drops.clear();
        for (size_t r = 0; r < alive; ++r) {
            const int distance = std::popcount(mask[r] & outside);
            if (distance <= level)
                drops.push_back(r);
            next = distance > threshold ? static_cast<int64_t>(r) : next;
        }
        if (next >= 0)
            pivot = index[static_cast<size_t>(next)];
        else
            --threshold;
        if (!drops.empty()) {
            size_t to = drops[0];
            for (size_t d = 0; d < drops.size(); ++d) {
                const size_t from = drops[d] + 1;
                const size_t end = d + 1 < drops.size() ? drops[d + 1] : alive;
                std::copy(index.begin() + static_cast<ptrdiff_t>(from),
                          index.begin() + static_cast<ptrdiff_t>(end),
                          index.begin() + static_cast<ptrdiff_t>(to));
                std::copy(mask.begin() + static_cast<ptrdiff_t>(from),
                          mask.begin() + static_cast<ptrdiff_t>(end),
                          mask.begin() + static_cast<ptrdiff_t>(to));
                to += end - from;
            }
            alive = to;
        }
        if (threshold < level) {
            // Only a threshold that started below the level leaves candidates here; they
            // were never removed, so they stay.
            for (size_t r = 0; r < alive; ++r)
                chosen[index[r]] = true;
            return true;
        }
    }
}

void WriteKept(const std::filesystem::path& store, const TShrinkTickets& tickets,
               const std::vector<bool>& chosen) {
    // The first ticket is always kept and fixes the record length; a longer kept text
    // widens it rather than being cut.
    size_t length = tickets.Text(0).size();
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i])
            length = std::max(length, tickets.Text(i).size());
    TStoreWriter writer(store, static_cast<int>(length));
    bool ok = writer.Open();
    for (size_t i = 0; ok && i < chosen.size(); ++i)
        if (chosen[i])
            ok = writer.WriteRecord(tickets.Text(i));
    if (!ok || !writer.Commit())
        throw std::runtime_error(WriteFailureText(writer.LastErrno()));
}

} // namespace

int64_t TResultShrink::ShrinkResult(const std::filesystem::path& store, int level,
                                    IProgress& progress) {
    if (level < 1 || level > 3)
        return 0;
    TShrinkTickets tickets;
    if (!LoadTickets(store, tickets))
        return -1;
    progress.SetMessage(ShrinkProgressText);
    progress.SetMax(std::llround(static_cast<double>(tickets.Masks.size()) / 3.0));
    progress.SetPosition(0);
    std::vector<bool> chosen;
    if (!PickPivots(tickets, level, chosen, progress))
        return -1;
    WriteKept(store, tickets, chosen);
    return std::count(chosen.begin(), chosen.end(), true);
}

} // namespace jdx
