#pragma once
// Plan files (".byp"): the bet section "投注" followed by the filter sections "过滤" and
// "容错". A plan is built in a temporary file beside the target and renamed over it only
// when both parts were written, so a failed save keeps the previous plan.
#include <filesystem>
#include <functional>
#include <string>

namespace jdx {

class TChipBase;

inline constexpr const char* PlanFileFilter = "投注方案文件(*.byp)|*.byp";
inline constexpr const char* PlanFileExt = "byp";

// What a setting file holds, told by its sections: a plan has the bet section and the
// filter sections, a bet setting the bet section only, a filter setting the filter sections
// only (whatever its extension, ".byp" or ".flt").
enum class TPlanFileKind { Plan, BetSettings, FilterSettings, Other };

class TFltProjectSet {
public:
    static TPlanFileKind KindOf(const std::filesystem::path& file);

    // Merges the filter sections into the file it is given; false when that failed.
    using TFilterWriter = std::function<bool(const std::filesystem::path& file)>;

    // Writes chip's settings (already checked by the caller), then the filter sections.
    // A writer that throws fails the save; its reason goes to error when one is given.
    static bool Save(const std::filesystem::path& fileName, const TChipBase& chip,
                     const TFilterWriter& writeFilters, std::string* error = nullptr);
    // Whether the file holds an entry of a plan, bet-setting or filter-setting file (in
    // "投注", "过滤" or "容错"); a file of another kind, a ticket store say, holds none.
    static bool HoldsPlan(const std::filesystem::path& fileName);
};

} // namespace jdx
