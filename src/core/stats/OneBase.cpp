#include "core/stats/OneBase.h"

#include "core/tickets/LtcFunc.h"

#include <cmath>

namespace jdx {

// Keeps the input order; positions beyond the end of the mask are dropped. Numbers 1, 5, 12 with
// "YNY" give 1, 12.
TByteArrayChip TOneBase::Masked(const TByteArrayChip& numbers, std::string_view mask) {
    TByteArrayChip out;
    for (int i = 0; i < numbers.size(); ++i)
        if (static_cast<size_t>(i) < mask.size() && mask[static_cast<size_t>(i)] == 'Y')
            out.push_back(numbers[i]);
    return out;
}

int TSum::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    int sum = 0;
    for (uint8_t n : Masked(numbers, mask))
        sum += n;
    return sum;
}

int TSumEnd::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    // The qualified call takes the base sum; an unqualified one would call this override again
    // without end.
    return TSum::GetValue(numbers, mask) % 10;
}

int TOddCount::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    int count = 0;
    for (uint8_t n : Masked(numbers, mask))
        count += n % 2;
    return count;
}

int TAverage::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    const TByteArrayChip masked = Masked(numbers, mask);
    // An empty selection would divide by zero below.
    if (masked.empty())
        return 0;
    int sum = 0;
    for (uint8_t n : masked)
        sum += n;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(sum) / masked.size()));
}

int TBigCount::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    const int pivot = (FCodeMax + 2) / 2;
    int count = 0;
    for (uint8_t n : Masked(numbers, mask))
        count += n >= pivot;
    return count;
}

int TPrime::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    int count = 0;
    for (uint8_t n : Masked(numbers, mask))
        count += TLtcFunc::IsPrime(n);
    return count;
}

int TBreakPoint::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    const TByteArrayChip masked = Masked(numbers, mask);
    int count = 0;
    // Starting at 1 gives each number a predecessor. Numbers 1, 11, 12, 22 have one break, between
    // 11 and 12.
    for (int i = 1; i < masked.size(); ++i)
        count += masked[i] % 10 != masked[i - 1] % 10;
    return count;
}

int TReCodeCount::GetValue(const TByteArrayChip& numbers, std::string_view mask) const {
    unsigned seen = 0;
    int count = 0;
    for (uint8_t n : Masked(numbers, mask)) {
        // Each last digit owns one bit of seen, so 1, 11, 21 count 2: the first sets the bit and
        // the others find it.
        const unsigned tail = 1u << (n % 10);
        count += (seen & tail) != 0;
        seen |= tail;
    }
    return count;
}

} // namespace jdx
