#pragma once
// Batches of plans: a plan either removes a ticket or not, and a ticket stays while the
// number of plans removing it stays inside the batch window. Plan lists (".byb" for plans,
// ".bbb" for batches) name the entries, one a line, after an optional "E|min-max" line.
#include "core/filters/FilterFactory.h"
#include "core/filters/TicketBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* BatchListExt = "byb";
inline constexpr const char* BatchBatchListExt = "bbb";
inline constexpr const char* BatchListFilter = "批量方案过滤文件(*.byb)|*.byb";
inline constexpr const char* BatchBatchListFilter = "批量批量方案过滤文件(*.bbb)|*.bbb";
inline constexpr const char* LastBatchList = "LastBat.tmp";
inline constexpr const char* LastBatchBatchList = "LastBB.tmp";

// One entry of a plan list: an unticked entry that removes a ticket removes it at once.
struct TFltProject {
    std::string FileName;
    bool Ticked = false;
    bool operator==(const TFltProject&) const = default;
};
using TArrFltProject = std::vector<TFltProject>;

// A plan list as stored: the window and the entries in list order.
struct TPlanList {
    bool WindowOn = false;
    int32_t WindowMin = 0;
    int32_t WindowMax = 0;
    TArrFltProject Projects;

    // false when the file does not exist (the list is left as it was).
    bool Load(const std::filesystem::path& file);
    // GBK, CR LF, the window line only when it is on; replaced atomically.
    bool Save(const std::filesystem::path& file) const;
    // One entry line in either form the reader knows, or a bare path (unticked).
    static TFltProject ParseEntry(std::string_view line);
    static std::string EntryLine(const TFltProject& project);
};

// Judges the tickets of which (ascending indexes of a block) by a window over entries that
// each remove tickets or not, as the batch runs do one ticket at a time: entry k, asked in
// order through judge(k, open, removes) about the tickets still open, removes some of them;
// a ticket removed by an unticked entry or by more than maximum entries goes at once, the
// others go when fewer than minimum entries removed them.
template <class TJudge>
void JudgeByWindow(const TArrFltProject& entries, int64_t minimum, int64_t maximum,
                   std::span<const uint8_t> which, bool* killed, const TJudge& judge) {
    constexpr auto Capacity = static_cast<size_t>(TTicketBlock::Capacity);
    std::array<uint8_t, Capacity> open;
    std::array<int64_t, Capacity> counts{};
    std::array<bool, Capacity> removes;
    size_t still = which.size();
    std::copy(which.begin(), which.end(), open.begin());
    for (size_t k = 0; k < entries.size() && still > 0; ++k) {
        judge(k, std::span<const uint8_t>(open.data(), still), removes.data());
        const bool ticked = entries[k].Ticked;
        size_t kept = 0;
        for (size_t at = 0; at < still; ++at) {
            const uint8_t i = open[at];
            const bool decided = removes[i] && (++counts[i] > maximum || !ticked);
            killed[i] = decided;
            open[kept] = i;
            kept += !decided;
        }
        still = kept;
    }
    for (size_t at = 0; at < still; ++at)
        killed[open[at]] = counts[open[at]] < minimum;
}

class TBatchFltFactory {
public:
    // The registries of the plans are of the session and the classes.
    TBatchFltFactory(TSession& session, const TFilterClasses& classes)
        : FSession(session), FClasses(classes) {
        Reset();
    }
    TBatchFltFactory(const TBatchFltFactory&) = delete;
    TBatchFltFactory& operator=(const TBatchFltFactory&) = delete;

    std::string FError;
    bool FTotalOn = false;
    int32_t FTotalMin = 0;
    int32_t FTotalMax = 0;
    std::vector<std::unique_ptr<TFilterFactory>> FRegistries;
    TArrFltProject FProjects;

    void Reset();
    void FreeRegistries();
    bool LoadPlanList(const std::filesystem::path& file);
    // Loads and prepares one registry per plan (a plan that vanished loads as an empty one,
    // which removes nothing); stops at the first plan whose preparation is declined.
    bool PrepareAll();
    // The plan whose preparation failed last, or empty.
    const std::string& FailedPlan() const { return FFailedPlan; }
    // The caller has put the ticket's numbers into CurTicket().
    bool BatchIsKilled(std::string_view ticket) const;
    // killed[i] = whether BatchIsKilled holds for ticket i of the block, for each i of which
    // (ascending): each plan judges the block's tickets the plans before it left undecided.
    void BatchJudge(const TTicketBlock& block, std::span<const uint8_t> which, bool* killed) const;
    bool ConcurrentSafe() const;

private:
    TSession& FSession;
    const TFilterClasses& FClasses;
    std::string FFailedPlan;
};

} // namespace jdx
