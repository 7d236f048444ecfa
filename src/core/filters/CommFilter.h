#pragma once
// The common filter ("常用过滤"): up to sixteen number attributes of a ticket, each with an
// allowed range and optionally allowed to fail. Its verdict is the raw count of failed
// conditions, so the total error window tolerates them one by one.
#include "core/filters/Filter.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/SetAttributeRow.h"

#include <array>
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
    explicit TCommFilterBase(TSession& session);

    std::vector<std::string> FItems;
    std::vector<TCommCondition> FConds;
    // Attribute names, each followed by "|".
    std::string FMayFail;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors&) override { return true; }
    // Also takes the basic rule of the session's lottery, which the attributes are of.
    bool Prepare() override;
    void ErrorCounts(std::string_view ticket, int& count, int& supCount) override;

    // The ticket's value of condition index's attribute, from CurTicket().
    virtual int AttrValue(int index) = 0;
    virtual int AttrIndex(const std::string& name) = 0;

protected:
    TLotBaseRule FRule;
};

class TCommFilter : public TCommFilterBase {
public:
    using TCommFilterBase::TCommFilterBase;
    bool Prepare() override;
    int ErrorCount(std::string_view ticket) override;
    // The conditions with a set form are tested one after another on the whole block, each
    // on the tickets the hard ones before it left; the others on those left at the end.
    void BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                          int* counts) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;
    int AttrValue(int index) override;
    int AttrIndex(const std::string& name) override;

private:
    // A condition as the ticket loop tests it: the set form of its attribute when it has one.
    struct TCheck {
        TSetAttribute Attr;
        int32_t Code = 0;
        int32_t Min = 0;
        int32_t Max = 0;
        bool MayFail = false;
    };
    int Value(const TCheck& check, const TByteArrayChip& ticket, uint64_t set) const {
        return set != 0 && check.Attr.Ready() ? check.Attr.Value(ticket, set)
                                              : TLtcFunc::AttributeValue(FRule, check.Code, ticket);
    }

    // Per ticket of a sample of random tickets of the lottery in use, per condition whether
    // the ticket fails it: condition i of sample s at s * checks.size() + i. Empty when the
    // lottery's numbers have no set.
    std::vector<uint8_t> SampleFailures(const std::vector<TCheck>& checks) const;
    // The order to test FChecks in, by the failures of the samples: the hard conditions
    // first, each time the one that removes most of the sampled tickets the ones before it
    // left for its work (the first written of equals), then the tolerated ones as written.
    // A hard failure then comes as early as it can; the answer does not depend on the order.
    std::vector<uint32_t> TestOrder(const std::vector<uint8_t>& failed) const;
    // FChecks split into FEarlyChecks and FOtherChecks, by the failures of the samples
    // (SampleFailures of the conditions before ranking; order maps FChecks to them), and
    // those of FSetChecks.
    void SplitChecks(const std::vector<uint8_t>& failed, const std::vector<uint32_t>& order);

    // The conditions in the order ErrorCount tests them: the soonest to fail for their work
    // first. The answer does not depend on the order, only how soon a hard failure is found.
    std::vector<TCheck> FChecks;
    // Per condition index, its entry in FChecks.
    std::vector<uint32_t> FCheckOf;
    // FChecks split for ErrorCount, each part in their order: those it tests first, one
    // after another (the linear attributes, the largest step and the runs of odd or of even
    // numbers, a few operations each; but for hard ones that remove few tickets, which cost
    // less as lanes of the row), and the others, which take the row.
    std::vector<TCheck> FEarlyChecks;
    std::vector<TCheck> FOtherChecks;
    // Those of FChecks with a set form, in their order: a block tests them one at a time over
    // all its tickets, and FCatalogueChecks then the tickets left one by one.
    std::vector<TCheck> FSetChecks;
    // HardFail at the first failed hard condition, else count plus the failed conditions.
    int Failures(const std::vector<TCheck>& checks, const TByteArrayChip& ticket, uint64_t set,
                 int count) const;
    // The count of a ticket with count failed early conditions, from the other conditions.
    int OtherFailures(const TByteArrayChip& ticket, uint64_t set, int count) const;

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
    // The other conditions with a set form as the lanes of one row, their ranges in FBlocks:
    // a ticket of up to TSetAttributeRow::MaxNumbers numbers that passes the early ones takes
    // them all at once, so no exit on the way is mispredicted. FCatalogueChecks are the
    // others without a set form. FUseRow is off when the row does not fit into the blocks.
    TSetAttributeRow FRow;
    std::array<TLaneBlock, MaxBlocks> FBlocks;
    int FBlockCount = 0;
    bool FUseRow = false;
    std::vector<TCheck> FCatalogueChecks;
    void PrepareRow();
};

} // namespace jdx
