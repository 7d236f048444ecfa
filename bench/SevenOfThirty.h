#pragma once
// The benchmarks' game, 7 numbers out of 1..30, and its store: every ticket (C(30,7) =
// 2,035,800) in lexicographic order, as 20-byte records "01 02 03 04 05 06 07".
#include "core/lottery/LotteryDef.h"
#include "core/tickets/StoreFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <type_traits>

namespace jdx::bench {

// The sixteen common-filter conditions the filter and validation benchmarks judge the store by.
inline constexpr const char* SixteenConditions =
    "奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:28-36;最小号码:1-8;最大奇号连续:0-3;"
    "最大偶号连续:0-3;尾数和值:18-48;极号间距:22-36;最大邻号间距:8-18;AC值:6-16;连号个数:0-3;"
    "质号个数:2-4;尾数组数:3-6;连号组数:0-2;最大升序连号:0-3;";

// 7 of 1..30, the lottery of the benchmarks, without a database.
inline TLotteryInfo SevenOfThirtyLottery() {
    TLotteryInfo info;
    info.CodeCountA = 7;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = 30;
    info.RuleA.CodeCount = 7;
    return info;
}

// Steps numbers (seven ascending, any indexable element type) to the next ticket in
// order; false after the last.
template <class TNumbers> bool NextSevenOfThirty(TNumbers& numbers) {
    using TNumber = std::remove_cvref_t<decltype(numbers[0])>;
    int i = 6;
    while (i >= 0 && numbers[i] == 30 - 6 + i)
        --i;
    if (i < 0)
        return false;
    ++numbers[i];
    for (int j = i + 1; j < 7; ++j)
        numbers[j] = static_cast<TNumber>(numbers[j - 1] + 1);
    return true;
}

// Calls onTicket(text, numbers) for each ticket in order, at most limit of them; answers
// how many it called it for.
template <class TOnTicket>
int64_t ForEachSevenOfThirty(TOnTicket onTicket,
                             int64_t limit = std::numeric_limits<int64_t>::max()) {
    std::array<int, 7> c = {1, 2, 3, 4, 5, 6, 7};
    char text[20];
    int64_t count = 0;
    while (count < limit) {
        for (int i = 0; i < 7; ++i) {
            text[i * 3] = static_cast<char>('0' + c[i] / 10);
            text[i * 3 + 1] = static_cast<char>('0' + c[i] % 10);
            if (i < 6)
                text[i * 3 + 2] = ' ';
        }
        onTicket(std::string_view(text, 20), c);
        ++count;
        if (!NextSevenOfThirty(c))
            break;
    }
    return count;
}

// Writes those tickets as a store (at most limit of them); answers the ticket count.
inline int64_t WriteSevenOfThirty(const std::filesystem::path& file,
                                  int64_t limit = std::numeric_limits<int64_t>::max()) {
    TStoreWriter writer(file, 20);
    writer.Open();
    const int64_t count = ForEachSevenOfThirty(
        [&writer](std::string_view text, const std::array<int, 7>&) { writer.WriteRecord(text); },
        limit);
    writer.Commit();
    return count;
}

} // namespace jdx::bench
