/*
 * Thins out a ticket store so that each removed ticket has at most a given number of first-zone
 * numbers missing from some ticket that stays. The store is loaded whole into memory, with a bit
 * mask per ticket at the same index as its text. A greedy scan then picks pivots one after another
 * and marks the tickets near each. The survivors are written back in their original order,
 * replacing the store only at the commit, so cancelling during the scan leaves it as it was.
 */
#include "core/tickets/unt_ShrinkResult.h"

#include "core/shell/Progress.h"
#include "core/tickets/unt_LtcResult.h"
#include "core/tickets/unt_StoreFile.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace jdx {
namespace {

// Also the interval at which cancelling is noticed: steps 1, 201, 401 and so on.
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

    // The view points into Bytes and is valid only while that string stays unchanged.
    std::string_view Text(size_t i) const {
        const auto length = static_cast<size_t>(RecordLength);
        return TrimText(std::string_view(Bytes).substr(i * length, length));
    }
};

std::string_view ZoneA(std::string_view text) {
    return TrimText(text.substr(0, text.find('+')));
}

// An empty store fails like a missing or damaged one, so later code can rely on ticket 0. A read
// error midway also fails, or the tickets not read would be lost on rewriting.
bool LoadTickets(const std::filesystem::path& store, TShrinkTickets& tickets) {
    TStoreReader reader;
    if (reader.Open(store) != TStoreState::Ok || reader.RecordCount() == 0)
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
    return !reader.Failed() && !tickets.Masks.empty();
}

// Marks the removed tickets; false when the user cancelled.
bool PickPivots(const TShrinkTickets& tickets, int level, std::vector<bool>& removed) {
    const size_t count = tickets.Masks.size();
    removed.assign(count, false);
    // The candidates (neither removed nor chosen) in index order, with their sets beside
    // them so the scan runs over two flat arrays.
    std::vector<uint32_t> index(count);
    std::vector<uint64_t> mask(count);
    for (size_t i = 0; i < count; ++i) {
        index[i] = static_cast<uint32_t>(i);
        mask[i] = tickets.Masks[i];
    }
    size_t alive = count;
    size_t pivot = 0;
    // Starts at the first ticket's number count, the largest distance between tickets of that
    // size, and falls as no candidate lies farther away than it.
    int threshold = TLtcResult::NumberCount(ZoneA(tickets.Text(0)));
    for (int64_t step = 1;; ++step) {
        if (step % ProgressEvery == 1) {
            Progress().SetPosition(step);
            if (ProgressCancelled)
                return false;
        }
        const uint64_t outside = ~tickets.Masks[pivot];
        int64_t next = -1;
        size_t kept = 0;
        for (size_t r = 0; r < alive; ++r) {
            const uint32_t j = index[r];
            // Its distance to itself is 0, so without this test the pivot would be marked as
            // removed.
            if (j == pivot)
                continue; // chosen: leaves the candidates
            // Counts the candidate's numbers that the pivot lacks. Pivot 01 to 06 against 01 02 03
            // 04 05 07 gives 1, enough for removal at level 1.
            const int distance = std::popcount(mask[r] & outside);
            if (distance <= level) {
                removed[j] = true;
                continue;
            }
            // The last match in index order wins, not the farthest one.
            if (distance > threshold)
                next = j;
            // Compacts in place; kept never passes r, so no unread candidate is overwritten.
            index[kept] = j;
            mask[kept] = mask[r];
            ++kept;
        }
        alive = kept;
        if (next >= 0)
            pivot = static_cast<size_t>(next);
        else
            --threshold;
        // Once threshold equals level, every survivor qualifies as the next pivot. It therefore
        // drops below level only when no candidates are left.
        if (threshold < level)
            return true;
    }
}

void WriteKept(const std::filesystem::path& store, const TShrinkTickets& tickets,
               const std::vector<bool>& removed) {
    // The first ticket is always kept and fixes the record length; a longer kept text
    // widens it rather than being cut.
    size_t length = tickets.Text(0).size();
    for (size_t i = 0; i < removed.size(); ++i)
        if (!removed[i])
            length = std::max(length, tickets.Text(i).size());
    TStoreWriter writer(store, static_cast<int>(length));
    bool ok = writer.Open();
    for (size_t i = 0; ok && i < removed.size(); ++i)
        if (!removed[i])
            ok = writer.WriteRecord(tickets.Text(i));
    // A failure surfaces as an exception, unlike load errors and cancelling, which ShrinkResult
    // reports as -1.
    if (!ok || !writer.Commit())
        throw std::runtime_error(writer.LastError());
}

} // namespace

// Returns the number of tickets kept, 0 for a level outside 1 to 3, and -1 when nothing could be
// loaded or the user cancelled.
int64_t TResultShrink::ShrinkResult(const std::filesystem::path& store, int level) {
    if (level < 1 || level > 3)
        return 0;
    TShrinkTickets tickets;
    if (!LoadTickets(store, tickets))
        return -1;
    Progress().SetMessage(ShrinkProgressText);
    // The step count isn't known beforehand, so a third of the tickets serves as the estimate: 100
    // tickets give 33.
    Progress().SetMax(std::llround(static_cast<double>(tickets.Masks.size()) / 3.0));
    Progress().SetPosition(0);
    std::vector<bool> removed;
    if (!PickPivots(tickets, level, removed))
        return -1;
    WriteKept(store, tickets, removed);
    int64_t kept = 0;
    for (bool r : removed)
        kept += r ? 0 : 1;
    return kept;
}

} // namespace jdx
