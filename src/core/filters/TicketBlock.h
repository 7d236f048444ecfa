#pragma once
// Records of the store parsed once and judged together: each record's numbers and, when
// they ascend strictly within 1..63 (as every generated ticket does), their set; its ticket
// text on demand. Filters that can answer a whole block at a time override
// TFilter::BlockErrorCounts; the others are asked ticket by ticket.
#include "core/lottery/LotteryDef.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace jdx {

class TTicketCheck;

class TTicketBlock {
public:
    // Indexes of a block fit into a byte.
    static constexpr int Capacity = 128;

    // The game whose numbers the records may hold (none, the default: any).
    void CheckAgainst(const TTicketCheck* game) { FGame = game; }
    // count (up to Capacity) records of length bytes each, one after another from records,
    // which stay in place while the block is judged. False when a record holds a number
    // outside the game: the store is damaged.
    bool Parse(const char* records, int count, size_t length);
    int Count() const { return FCount; }
    // The record without its leading and trailing blanks.
    std::string_view Text(int i) const;
    const TByteArrayChip& Numbers(int i) const { return FNumbers[static_cast<size_t>(i)]; }
    // The first TSetAttributeRow::MaxNumbers numbers, byte k holding number k, 0 past the
    // last (TSetAttributeRow::PaddedWord).
    uint64_t Word(int i) const { return FWords[static_cast<size_t>(i)]; }
    // TSetAttribute::AscendingSet(Numbers(i)).
    uint64_t Set(int i) const { return FSets[static_cast<size_t>(i)]; }
    // No record of the block had blanks to trim: each record is its ticket text.
    bool Whole() const { return FWhole; }

    // The indexes 0 … Capacity - 1: every ticket of a block, for asking a filter about all.
    static constexpr std::array<uint8_t, Capacity> Everyone = [] {
        std::array<uint8_t, Capacity> all{};
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<uint8_t>(i);
        return all;
    }();

private:
    const TTicketCheck* FGame = nullptr;
    const char* FRecords = nullptr;
    size_t FLength = 0;
    int FCount = 0;
    bool FWhole = true;
    std::array<TByteArrayChip, Capacity> FNumbers;
    std::array<uint64_t, Capacity> FWords;
    std::array<uint64_t, Capacity> FSets;
};

} // namespace jdx
