#pragma once
// "超级媒体过滤": one line per media compound, "Y|name|01 03 05 08 12|3-5|1-6|保留|". The line
// fires when the count of numbers the ticket shares with the compound misses the match range
// (for "删除" lines: lies in it); when it also misses the tolerance range the outer window is
// charged. "N|" lines stay in the condition but are not used. A condition naming a ".lsm"
// file reads its lines from that file at every Prepare.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* SupMTFilterName = "超级媒体过滤";
inline constexpr const char* MTKeepText = "保留";
inline constexpr const char* MTDeleteText = "删除";

struct TMTFilter {
    bool Delete = false;
    std::string Numbers;
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t OuterMin = 0;
    int32_t OuterMax = 0;
    uint64_t NumberSet = 0; // Numbers, parsed
    size_t Line = 0;        // index of the line in FLines
};

class TSupMTFilter : public TSupFilter {
public:
    explicit TSupMTFilter(TSession& session);

    std::vector<TMTFilter> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // Whether the condition names a media filter file (".lsm" after its first character).
    static bool NamesFile(std::string_view condition);
    // The fields after "Y|" / "N|" of a line, split at "|": name, compound, match range,
    // tolerance range, action.
    static std::vector<std::string> LineFields(std::string_view line);

private:
    std::pair<bool, bool> Fires(const TMTFilter& set, int common) const;
};

} // namespace jdx
