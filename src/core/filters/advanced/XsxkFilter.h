#pragma once
// "号码生克过滤": lines "K|AA生numbers" (A brings one of B) or "K|AA克numbers" (A excludes
// every B), removing or keeping the tickets for which the relation holds.
#include "core/filters/advanced/SupFilter.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* XsxkFilterName = "号码生克过滤";

struct TXSXKFltSet {
    bool Delete = false;
    int Relation = 0; // 1 "生", 2 "克"
    std::string CodeA;
    std::string Numbers;
    uint64_t ASet = 0;
    uint64_t NumberSet = 0;
};

class TXsxkFilter : public TSupFilter {
public:
    explicit TXsxkFilter(TSession& session);

    std::vector<TXSXKFltSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    static bool ParseLine(std::string_view line, TXSXKFltSet& set);
    // 0 without A, 1 with A and none of B, 2 with A and some B.
    static int RelationState(const TXSXKFltSet& set, uint64_t ticket) {
        if (!(ticket & set.ASet))
            return 0;
        return (ticket & set.NumberSet) ? 2 : 1;
    }
    static bool Holds(const TXSXKFltSet& set, uint64_t ticket) {
        const int state = RelationState(set, ticket);
        return !((set.Relation == 1 && state == 1) || (set.Relation == 2 && state == 2));
    }
};

} // namespace jdx
