/*
 * Turns counts per sample value into the text of an index range by cutting entries off both ends
 * while enough of the total weight remains.
 */
#include "core/filters/BatFltSet.h"

namespace jdx {

std::string CoverageRange(const std::vector<int64_t>& histogram, int mode, int64_t rate) {
    const int n = static_cast<int>(histogram.size());
    int lo = 0;
    while (lo < n && histogram[lo] <= 0)
        ++lo;
    // Without a positive count the downward search below would run past index 0, and the total
    // would be 0.
    if (lo == n)
        return {};
    int hi = n - 1;
    while (histogram[hi] <= 0)
        --hi;
    int64_t total = 0;
    for (int64_t h : histogram)
        if (h > 0)
            total += h;
    const auto share = [total](int64_t d) { return static_cast<double>(d) / total * 10000.0; };
    const auto weight = [&](int at) { return histogram[at] > 0 ? histogram[at] : 0; };
    int64_t d = total;
    // With counts 1, 2, 6, 1 and rate 8000, index 0 goes first (90 % left), then index 3 (80 %
    // left), which gives "1-2".
    for (int k = 0; share(d) > static_cast<double>(rate) && lo <= hi; ++k) {
        const bool lowFirst = k % 2 == 0;
        const int64_t first = d - weight(lowFirst ? lo : hi);
        if (share(first) >= static_cast<double>(rate)) {
            d = first;
            lowFirst ? ++lo : --hi;
            continue;
        }
        const int64_t second = d - weight(lowFirst ? hi : lo);
        // Stored even when the bound stays: a share below the rate is what ends the loop.
        d = second;
        if (share(second) >= static_cast<double>(rate))
            lowFirst ? --hi : ++lo;
    }
    if (lo > hi)
        return {};
    if (mode != 1)
        return std::to_string(lo) + "-" + std::to_string(hi);
    std::string list;
    for (int v = lo; v <= hi; ++v) {
        if (histogram[v] <= 0)
            continue;
        if (!list.empty())
            list += ',';
        list += std::to_string(v);
    }
    return list;
}

} // namespace jdx
