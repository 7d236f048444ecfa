#pragma once
// "交集滤除" and "交集保留": every body line is a compound bet (or a single ticket); the
// filter removes the tickets that are singles of one of them, or keeps only those. A
// compound of distinct two-digit numbers with many singles is kept as its number set: its
// singles are the tickets of as many numbers inside it. Every other line is expanded once
// in Prepare into a sorted array of number sets, where a ticket is found by a bisection on
// its own number set.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <vector>

namespace jdx {

inline constexpr const char* IntersectDeleteFilterName = "交集滤除";
inline constexpr const char* IntersectKeepFilterName = "交集保留";
inline constexpr const char* IntersectSkippedCond = "略...";
inline constexpr const char* IntersectFoundText = "符合";
inline constexpr const char* IntersectNotFoundText = "不符合";

class TIntersectDeleteFilter : public TSupFilter {
public:
    explicit TIntersectDeleteFilter(TSession& session);

    // The number sets of the singles of the lines not kept as compounds, ascending and
    // distinct.
    std::vector<uint64_t> FSingles;
    // The number sets of the compounds whose singles are their subsets of FPick numbers.
    std::vector<uint64_t> FCompounds;
    bool FDeleteMode = true;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

private:
    bool Found(uint64_t ticket) const;
    // Every number of any single; a ticket with a number outside it is no single.
    uint64_t FUnion = 0;
    // Numbers of a single ticket.
    int FPick = 0;
};

class TIntersectKeepFilter : public TIntersectDeleteFilter {
public:
    explicit TIntersectKeepFilter(TSession& session);
};

} // namespace jdx
