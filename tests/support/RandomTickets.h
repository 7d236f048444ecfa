#pragma once
// Random tickets of the served game (seven of 1..30), the same for every run: their sums and
// counts spread as a large bet spreads them.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace jdx::testing {

inline std::vector<std::string> RandomTickets(int count) {
    std::mt19937 random(2026);
    std::vector<int> numbers(30);
    std::vector<std::string> tickets;
    for (int t = 0; t < count; ++t) {
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::sort(numbers.begin(), numbers.begin() + 7);
        std::string text;
        for (size_t i = 0; i < 7; ++i) {
            char number[4];
            std::snprintf(number, sizeof number, "%02d", numbers[i]);
            text += (i ? " " : "") + std::string(number);
        }
        tickets.push_back(text);
    }
    return tickets;
}

} // namespace jdx::testing
