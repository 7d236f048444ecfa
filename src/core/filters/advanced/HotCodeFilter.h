#pragma once
// "冷温热号过滤": "LWR:<n>" counts the n draws before the issue on sale; lines "RH", "WH",
// "LH" ":" min "-" max keep tickets whose count of hot, warm or cold numbers lies in range.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* HotCodeFilterName = "冷温热号过滤";

struct TCommZoneSet {
    bool Delete = false; // never set
    std::string Numbers; // number text of the hot, warm or cold set
    int32_t Min = 0;
    int32_t Max = 0;
    uint64_t NumberSet = 0; // Numbers, parsed
};

class THotCodeFilter : public TSupFilter {
public:
    explicit THotCodeFilter(TSession& session);

    int32_t FIssueCount = 0;
    std::vector<TCommZoneSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // The frequency band of a set code ("RH", "WH", "LH", any case) in tenths of the average
    // count: lower inclusive, upper exclusive. False for any other code.
    static bool Band(std::string_view code, int& lowTenths, int& highTenths);
};

} // namespace jdx
