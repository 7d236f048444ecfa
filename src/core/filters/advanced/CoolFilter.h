#pragma once
// "冷号过滤": "D|03 11 18 24 29:0,1" removes (with "K|" keeps) the tickets that share one of
// the listed counts of numbers with the number list.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* CoolFilterName = "冷号过滤";

struct TCoolSet {
    bool Delete = false;
    std::string Numbers;
    uint64_t Counts = 0;
    uint64_t NumberSet = 0; // Numbers, parsed
};

class TCoolFilter : public TSupFilter {
public:
    explicit TCoolFilter(TSession& session);

    std::vector<TCoolSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;

private:
    bool Fires(size_t i, int common) const;
};

} // namespace jdx
