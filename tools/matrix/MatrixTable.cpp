/*
 * Describes covering guarantees, reads and writes their tables as text, and proves that a table
 * holds. A guarantee says that any A of N numbers share at least B with one ticket of C numbers,
 * and its four values are carried in the file path. Number i is bit i - 1 of a mask, and two
 * decimal digits in the text. ParseTable accepts just the form FormatTable writes, apart from line
 * order, and CheckGuarantee then tests the subsets one after another.
 */
#include "MatrixTable.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <unordered_set>

namespace jdx::matrix {

namespace {

constexpr int kMaxN = 63; // masks stay below bit 63 so that the subset walk cannot overflow

// The whole text must be a number of one or two characters. from_chars also takes a minus sign, so
// "-5" passes as -5, and callers have to test the range or the digits themselves.
bool ParseNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 2) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Next mask with the same popcount (Gosper's hack).
TMask NextSubset(TMask v) {
    // For v = 0110, t is 0111, t + 1 is 1000 and the shifted part is 0001, which gives 1001, the
    // next mask with two bits. v must not be 0, because the shift would then exceed the width of
    // the mask.
    const TMask t = v | (v - 1);
    return (t + 1) | (((~t & (t + 1)) - 1) >> (std::countr_zero(v) + 1));
}

} // namespace

bool TMatrixSpec::Valid() const {
    // B may exceed neither A nor C, since two sets cannot share more numbers than the smaller one
    // holds. A = 0 and B = 0 are allowed, and other functions treat them separately.
    return N >= 1 && N <= kMaxN && C >= 1 && C <= N && A >= 0 && A <= N && B >= 0 && B <= A &&
           B <= C;
}

std::string TMatrixSpec::RelativePath() const {
    return "S" + std::to_string(C) + "/C" + std::to_string(N) + "S" + std::to_string(A) + "E" +
           std::to_string(B) + ".db";
}

std::optional<TMatrixSpec> TMatrixSpec::FromPath(const std::filesystem::path& file) {
    const std::string folder = file.parent_path().filename().string();
    const std::string name = file.filename().string();
    TMatrixSpec spec;
    if (folder.size() < 2 || folder[0] != 'S' || !ParseNumber(folder.substr(1), spec.C)) {
        return std::nullopt;
    }
    // The shortest possible name, "C1S1E1.db", has 9 characters.
    if (name.size() < 9 || name[0] != 'C' || !name.ends_with(".db")) {
        return std::nullopt;
    }
    // Cuts off the leading C and the ending ".db", 4 characters in all, so "C10S5E4.db" leaves
    // "10S5E4".
    const std::string_view body = std::string_view(name).substr(1, name.size() - 4);
    const auto s = body.find('S');
    const auto e = body.find('E');
    // The order test comes before the substr calls, because e - s - 1 would wrap around if E stood
    // before S.
    if (s == std::string_view::npos || e == std::string_view::npos || e < s ||
        !ParseNumber(body.substr(0, s), spec.N) ||
        !ParseNumber(body.substr(s + 1, e - s - 1), spec.A) ||
        !ParseNumber(body.substr(e + 1), spec.B)) {
        return std::nullopt;
    }
    if (!spec.Valid()) {
        return std::nullopt;
    }
    return spec;
}

std::uint64_t Binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) {
        return 0;
    }
    k = std::min(k, n - k);
    unsigned __int128 r = 1;
    for (int i = 1; i <= k; ++i) {
        // After step i, r is C(n-k+i, i), so the division leaves no remainder as long as the
        // multiplication comes first. C(5, 2) goes 1, 4, 10. The 128-bit type gives room for the
        // product before it is divided.
        r = r * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
    }
    return static_cast<std::uint64_t>(r);
}

// Counts the a-subsets one ticket covers, by the size j of the overlap. For N=10, C=5, A=4, B=3
// that is 10 * 5 for j = 3 plus 5 * 1 for j = 4, so 55. A valid spec gives at least 1, which
// LowerBound needs as a divisor.
std::uint64_t CoverVolume(const TMatrixSpec& spec) {
    std::uint64_t volume = 0;
    for (int j = spec.B; j <= std::min(spec.A, spec.C); ++j) {
        volume += Binomial(spec.C, j) * Binomial(spec.N - spec.C, spec.A - j);
    }
    return volume;
}

std::uint64_t LowerBound(const TMatrixSpec& spec) {
    if (spec.B == 0) {
        return 1;
    }
    if (spec.A == spec.B) {
        // L(n, k, t) >= ceil(n / k * L(n-1, k-1, t-1)), L(., ., 0) = 1
        std::uint64_t bound = 1;
        // Starts at the innermost term and rounds up at each level. For N=7, C=3, A=B=2 the bound
        // goes from 1 to 6/2 = 3 and then to 7*3/3 = 7.
        for (int i = spec.B - 1; i >= 0; --i) {
            const std::uint64_t n = static_cast<std::uint64_t>(spec.N - i);
            const std::uint64_t k = static_cast<std::uint64_t>(spec.C - i);
            bound = (n * bound + k - 1) / k;
        }
        return bound;
    }
    // Even without any overlap between tickets, all a-subsets must be shared out at this many per
    // ticket: 210 subsets at 55 each need 4 tickets.
    const std::uint64_t volume = CoverVolume(spec);
    return (Binomial(spec.N, spec.A) + volume - 1) / volume;
}

std::string FormatTable(const std::vector<TMask>& tickets) {
    std::vector<std::string> lines;
    lines.reserve(tickets.size());
    for (TMask t : tickets) {
        std::string& line = lines.emplace_back();
        for (; t; t &= t - 1) {
            const int index = std::countr_zero(t) + 1;
            line += static_cast<char>('0' + index / 10);
            line += static_cast<char>('0' + index % 10);
        }
        line += '\n';
    }
    // Sorting makes the text independent of the order of the tickets. Since each number has two
    // digits, text order is also number order.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) {
        out += line;
    }
    return out;
}

TParseResult ParseTable(std::string_view text, const TMatrixSpec& spec) {
    TParseResult result;
    std::unordered_set<TMask> seen;
    const std::size_t width = 2 * static_cast<std::size_t>(spec.C);
    std::size_t lineNo = 0;
    auto fail = [&](const std::string& why) {
        // Tickets read so far are discarded, so an error never comes with half a table.
        result.Tickets.clear();
        result.Error = "line " + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (!text.empty()) {
        ++lineNo;
        const auto eol = text.find('\n');
        if (eol == std::string_view::npos) {
            return fail("missing line end");
        }
        const std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol + 1);
        if (line.size() != width) {
            return fail("expected " + std::to_string(width) + " digits, found " +
                        std::to_string(line.size()) + " characters");
        }
        TMask ticket = 0;
        int previous = 0;
        for (std::size_t i = 0; i < width; i += 2) {
            int index = 0;
            // The digits are tested first because ParseNumber alone would let a minus sign
            // through.
            if (line[i] < '0' || line[i] > '9' || line[i + 1] < '0' || line[i + 1] > '9' ||
                !ParseNumber(line.substr(i, 2), index)) {
                return fail("not a two-digit index: \"" + std::string(line.substr(i, 2)) + "\"");
            }
            if (index < 1 || index > spec.N) {
                return fail("index " + std::to_string(index) + " outside 1.." +
                            std::to_string(spec.N));
            }
            // Strictly ascending order rules out a repeated number and leaves one spelling per
            // ticket.
            if (index <= previous) {
                return fail("indexes not strictly ascending");
            }
            previous = index;
            ticket |= TMask{1} << (index - 1);
        }
        if (!seen.insert(ticket).second) {
            return fail("repeated ticket");
        }
        result.Tickets.push_back(ticket);
    }
    if (result.Tickets.empty()) {
        ++lineNo;
        return fail("no tickets");
    }
    return result;
}

// Tries each a-subset in ascending mask order against the tickets and stops at the first one that
// none of them covers. Holds is set only after the last subset has passed.
TCheckResult CheckGuarantee(const std::vector<TMask>& tickets, const TMatrixSpec& spec) {
    TCheckResult result;
    if (tickets.empty() || !spec.Valid()) {
        return result;
    }
    const TMask end = TMask{1} << spec.N;
    std::size_t last = 0; // neighbouring subsets are usually covered by the same ticket
    for (TMask subset = (TMask{1} << spec.A) - 1; subset < end;) {
        ++result.SubsetsChecked;
        bool covered = false;
        for (std::size_t i = 0; i < tickets.size(); ++i) {
            // The search starts at the ticket that covered the previous subset and wraps round, so
            // all tickets are still tried before a subset counts as uncovered.
            const std::size_t at = (last + i) % tickets.size();
            if (std::popcount(tickets[at] & subset) >= spec.B) {
                last = at;
                covered = true;
                break;
            }
        }
        if (!covered) {
            result.Witness = subset;
            return result;
        }
        if (subset == 0) {
            break; // a = 0: the empty set is the only subset
        }
        subset = NextSubset(subset);
    }
    result.Holds = true;
    return result;
}

// Lists the numbers from 1 in two digits, so a mask with bits 0 and 3 reads "01 04"; an empty mask
// gives empty text.
std::string MaskText(TMask mask) {
    std::string out;
    while (mask) {
        const int index = std::countr_zero(mask) + 1;
        if (!out.empty()) {
            out += ' ';
        }
        out += static_cast<char>('0' + index / 10);
        out += static_cast<char>('0' + index % 10);
        mask &= mask - 1;
    }
    return out;
}

} // namespace jdx::matrix
