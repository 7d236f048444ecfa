#pragma once
// A covering table "中a保b": c-number tickets over a compound of n numbers such that every
// a-subset of the compound meets some ticket in at least b numbers. Numbers are 0-based bits
// of a 64-bit mask here; the library file stores them as 1-based two-digit indexes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx::matrix {

using TMask = std::uint64_t;

struct TMatrixSpec {
    int N = 0; // compound size
    int C = 0; // numbers per ticket
    int A = 0; // numbers hit among the compound
    int B = 0; // numbers guaranteed on one ticket

    // A guarantee that can be met at all and fits the two-digit index form.
    bool Valid() const;
    // "S<c>/C<n>S<a>E<b>.db", relative to the library folder.
    std::string RelativePath() const;
    // Reads c from the folder "S<c>" and n, a, b from the name "C<n>S<a>E<b>.db".
    static std::optional<TMatrixSpec> FromPath(const std::filesystem::path& file);
};

// Binomial coefficients up to 64 choose 64, saturating well above any count used here.
std::uint64_t Binomial(int n, int k);

// Lower bound on the ticket count: Schönheim's bound when a = b, otherwise the
// volume bound C(n, a) / (a-subsets one ticket covers).
std::uint64_t LowerBound(const TMatrixSpec& spec);
// Number of a-subsets one ticket covers.
std::uint64_t CoverVolume(const TMatrixSpec& spec);

// Library line form: c two-digit 1-based indexes, ascending, one ticket per LF-ended line;
// lines sorted.
std::string FormatTable(const std::vector<TMask>& tickets);

struct TParseResult {
    std::vector<TMask> Tickets;
    std::string Error; // empty on success; otherwise names the first bad line
};
// Strict reader: every line exactly 2c digits and LF, indexes 1..n ascending, no repeated ticket.
TParseResult ParseTable(std::string_view text, const TMatrixSpec& spec);

struct TCheckResult {
    bool Holds = false;
    std::uint64_t SubsetsChecked = 0;
    TMask Witness = 0; // an a-subset no ticket covers, when the guarantee fails
};
// Walks every a-subset of the n numbers and looks for a ticket meeting it in b numbers.
TCheckResult CheckGuarantee(const std::vector<TMask>& tickets, const TMatrixSpec& spec);

std::string MaskText(TMask mask); // "01 05 07", 1-based, for messages

} // namespace jdx::matrix
