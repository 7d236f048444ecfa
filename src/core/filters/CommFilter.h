#pragma once
// The common filter ("常用过滤"): up to sixteen number attributes of a ticket, each with an
// allowed range and optionally allowed to fail. Its verdict is the raw count of failed
// conditions, so the total error window tolerates them one by one.
#include "core/filters/Filter.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/SetAttributeRow.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* CommFilterName = "常用过滤";

struct TCommCondition {
    int32_t Attr = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    bool MayFail = false;
};

class TCommFilterBase : public TFilter {
public:
    TCommFilterBase();

    std::vector<std::string> FItems;
    std::vector<TCommCondition> FConds;
    // Attribute names, each followed by "|".
    std::string FMayFail;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit() override { return true; }
    bool Prepare() override;
    void ErrorCounts(std::string_view ticket, int& count, int& supCount) override;

    // The ticket's value of condition index's attribute, from CurTicket().
    virtual int AttrValue(int index) = 0;
    virtual int AttrIndex(const std::string& name) = 0;
};

class TCommFilter : public TCommFilterBase {
public:
    bool Prepare() override;
    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;
    int AttrValue(int index) override;
    int AttrIndex(const std::string& name) override;

private:
    // Sixteen 16-bit lanes of row values tested against their ranges without a branch: a
    // failed lane adds its weight, HardWeight for a condition that may not fail and 1 for one
    // that may (fewer than HardWeight of those fit into the row).
    static constexpr int LanesPerBlock = 16;
    static constexpr int MaxBlocks = 2;
    static constexpr int HardWeight = 256;
    struct TLaneBlock {
        std::array<uint16_t, LanesPerBlock> Low{};
        std::array<uint16_t, LanesPerBlock> Width{};  // its top bit flipped
        std::array<uint16_t, LanesPerBlock> Weight{}; // 0 for an unused lane
        int Failures(const uint16_t* values) const;
    };

    // Condition index's value the one way that serves every ticket.
    int Value(size_t index, const TByteArrayChip& ticket, uint64_t set) const {
        return set != 0 && FForms[index].Ready()
                   ? FForms[index].Value(ticket, set)
                   : TLtcFunc::AttributeValue(FConds[index].Attr, ticket);
    }
    // HardFail at the first failed hard condition of indexes, else count plus the failed ones.
    int Failures(std::span<const uint32_t> indexes, const TByteArrayChip& ticket, uint64_t set,
                 int count) const;

    // Per condition, the set form of its attribute.
    std::vector<TSetAttribute> FForms;
    // The conditions with a set form as the lanes of one row, in FRowConds, their ranges in
    // FBlocks; tickets of up to TSetAttributeRow::MaxNumbers numbers take them all at once.
    // FUseRow is off when they do not fit into the blocks.
    TSetAttributeRow FRow;
    std::vector<uint32_t> FRowConds;
    std::array<TLaneBlock, MaxBlocks> FBlocks;
    int FBlockCount = 0;
    bool FUseRow = false;
    // The conditions the catalogue answers, and all conditions in their order.
    std::vector<uint32_t> FOtherConds;
    std::vector<uint32_t> FAllConds;
};

} // namespace jdx
