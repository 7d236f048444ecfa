#pragma once
// The benchmarks' store: every ticket of 7 numbers out of 1..30 (C(30,7) = 2,035,800) in
// lexicographic order, as 20-byte records "01 02 03 04 05 06 07".
#include "core/tickets/StoreFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

namespace jdx::bench {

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
        int i = 6;
        while (i >= 0 && c[i] == 30 - 6 + i)
            --i;
        if (i < 0)
            break;
        ++c[i];
        for (int j = i + 1; j < 7; ++j)
            c[j] = c[j - 1] + 1;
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
