/*
 * Exercises the covering-table code from text to proof: strict parsing, formatting, specs read
 * from paths, lower bounds and the exhaustive guarantee check. Literal inputs with known answers
 * pin the parser, the names and the bounds. Tables produced by TCoverSearch then go through the
 * checker, and in one test also out through the formatter and back through the parser. A failing
 * check has its witness confirmed by a separate coverage scan, so the checker is not its own
 * judge.
 */
#include "CoverSearch.h"
#include "MatrixTable.h"

#include <bit>
#include <gtest/gtest.h>

namespace jdx::matrix {
namespace {

// A ticket qualifies by sharing at least b bits with the subset, so b = 0 is met by any ticket but
// not by an empty list.
bool Covered(const std::vector<TMask>& tickets, TMask subset, int b) {
    for (TMask t : tickets) {
        if (std::popcount(t & subset) >= b) {
            return true;
        }
    }
    return false;
}

TEST(MatrixTable, ParseRejectsMalformedLines) {
    const TMatrixSpec spec{.N = 9, .C = 3, .A = 2, .B = 2};
    struct TCase {
        const char* Text;
        const char* Why;
    };
    // Each text breaks one rule for n = 9, c = 3. The CR counts as a seventh character, so CRLF
    // fails on length, while "-10203" has the right length and fails on its first pair.
    const TCase cases[] = {
        {"010203\n0405\n", "expected 6 digits"},
        {"010203\n04050607\n", "expected 6 digits"},
        {"010203\r\n", "expected 6 digits"},
        {"000203\n", "outside 1..9"},
        {"010210\n", "outside 1..9"},
        {"01a203\n", "not a two-digit index"},
        {"01 203\n", "not a two-digit index"},
        {"-10203\n", "not a two-digit index"},
        {"030201\n", "not strictly ascending"},
        {"010103\n", "not strictly ascending"},
        {"010203\n010203\n", "repeated ticket"},
        {"010203", "missing line end"},
        {"", "no tickets"},
    };
    for (const TCase& c : cases) {
        const TParseResult r = ParseTable(c.Text, spec);
        // Tickets must be empty even when a good line precedes the bad one, so a caller never gets
        // a partial table.
        EXPECT_TRUE(r.Tickets.empty()) << c.Text;
        EXPECT_NE(r.Error.find(c.Why), std::string::npos) << c.Text << " -> " << r.Error;
    }
}

TEST(MatrixTable, FormatWritesSortedIndexLinesThatParseBack) {
    const TMatrixSpec spec{.N = 12, .C = 3, .A = 2, .B = 2};
    // Given out of order on purpose: bits 0, 1 and 11 are numbers 1, 2 and 12, whose line "010212"
    // must sort after "010203".
    const std::vector<TMask> tickets = {0b100000000011, 0b000000000111};
    const std::string text = FormatTable(tickets);
    EXPECT_EQ(text, "010203\n010212\n");
    const TParseResult r = ParseTable(text, spec);
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Tickets, (std::vector<TMask>{0b111, 0b100000000011}));
}

TEST(MatrixTable, NameGivesTheGuarantee) {
    const auto spec = TMatrixSpec::FromPath("lib/S7/C10S7E6.db");
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->N, 10);
    EXPECT_EQ(spec->C, 7);
    EXPECT_EQ(spec->A, 7);
    EXPECT_EQ(spec->B, 6);
    EXPECT_EQ(spec->RelativePath(), "S7/C10S7E6.db");
    // Besides malformed names, these include impossible guarantees: b = 8 or 7 exceeds a, and n =
    // 5 is smaller than c = 7.
    for (const char* bad : {"S7/C10S7.db", "X7/C10S7E6.db", "S7/C10S7E6.txt", "S7/C10S7E8.db",
                            "S7/C10S6E7.db", "S7/C5S3E3.db", "S7/CxS7E6.db"}) {
        EXPECT_FALSE(TMatrixSpec::FromPath(bad)) << bad;
    }
}

TEST(MatrixTable, LowerBounds) {
    struct TCase {
        TMatrixSpec Spec;
        std::uint64_t Bound;
    };
    // With a = b the bound rounds up at every step: for 7, 3, 2 it is ceil(6/2) = 3, then
    // ceil(7*3/3) = 7. For 10, 5, 6, 5 a ticket covers 5 of the 210 six-subsets, giving 42.
    const TCase cases[] = {
        {{.N = 8, .C = 7, .A = 6, .B = 6}, 7},    {{.N = 9, .C = 7, .A = 6, .B = 6}, 16},
        {{.N = 12, .C = 7, .A = 6, .B = 6}, 158}, {{.N = 7, .C = 3, .A = 2, .B = 2}, 7},
        {{.N = 30, .C = 5, .A = 1, .B = 1}, 6},   {{.N = 10, .C = 5, .A = 3, .B = 0}, 1},
        {{.N = 10, .C = 5, .A = 6, .B = 5}, 42},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(LowerBound(c.Spec), c.Bound) << c.Spec.RelativePath();
    }
}

// An optimal table loses its guarantee whenever any ticket goes, and the checker must
// name an a-subset that really is left uncovered.
TEST(MatrixTable, CheckerCatchesEveryRemovedTicket) {
    const TMatrixSpec spec{.N = 9, .C = 7, .A = 6, .B = 6};
    const std::vector<TMask> table = TCoverSearch(spec, {.Seed = 5, .Seconds = 20}).Run();
    // The removals below rely on this size: with 16 tickets, the lower bound, any 15 must leave a
    // subset uncovered. A larger table could hold a redundant ticket.
    ASSERT_EQ(table.size(), LowerBound(spec));
    const TCheckResult whole = CheckGuarantee(table, spec);
    EXPECT_TRUE(whole.Holds);
    EXPECT_EQ(whole.SubsetsChecked, Binomial(9, 6));
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::vector<TMask> broken = table;
        broken.erase(broken.begin() + static_cast<long>(i));
        const TCheckResult r = CheckGuarantee(broken, spec);
        ASSERT_FALSE(r.Holds);
        EXPECT_EQ(std::popcount(r.Witness), spec.A);
        EXPECT_FALSE(Covered(broken, r.Witness, spec.B));
    }
}

TEST(MatrixTable, SearchMeetsGuaranteesWithHitsBeyondTheTicket) {
    const TMatrixSpec cases[] = {
        {.N = 12, .C = 5, .A = 6, .B = 5}, // every 6-subset holds 5 numbers of a ticket
        {.N = 14, .C = 7, .A = 7, .B = 5},
        {.N = 20, .C = 6, .A = 3, .B = 2},
        {.N = 11, .C = 4, .A = 2, .B = 0},
    };
    for (const TMatrixSpec& spec : cases) {
        const std::vector<TMask> table = TCoverSearch(spec, {.Seed = 2, .Seconds = 1}).Run();
        ASSERT_FALSE(table.empty()) << spec.RelativePath();
        for (TMask t : table) {
            EXPECT_EQ(std::popcount(t), spec.C);
            // Any bit left after the shift would be a number above n.
            EXPECT_EQ(t >> spec.N, 0u);
        }
        // Only the bound is required here, not equality, since a short search need not find a
        // smallest table.
        EXPECT_GE(table.size(), LowerBound(spec));
        EXPECT_TRUE(CheckGuarantee(table, spec).Holds) << spec.RelativePath();
        const TParseResult back = ParseTable(FormatTable(table), spec);
        EXPECT_EQ(back.Error, "") << spec.RelativePath();
        // The parser refuses repeats, so a successful round trip also shows the tickets are
        // distinct.
        EXPECT_EQ(back.Tickets.size(), table.size());
    }
}

TEST(MatrixTable, CheckerWalksEverySubset) {
    // A table missing exactly the subset {n-a+1..n} must fail on that last subset.
    const TMatrixSpec spec{.N = 8, .C = 3, .A = 3, .B = 3};
    // With a = b = c each ticket covers only itself, so leaving out one of the 56 masks uncovers
    // exactly that subset.
    std::vector<TMask> all;
    for (TMask m = 0; m < (TMask{1} << 8); ++m) {
        if (std::popcount(m) == 3 && m != 0b11100000) {
            all.push_back(m);
        }
    }
    const TCheckResult r = CheckGuarantee(all, spec);
    EXPECT_FALSE(r.Holds);
    EXPECT_EQ(r.Witness, 0b11100000u);
    // The failing subset is counted too, so the total is the full 56.
    EXPECT_EQ(r.SubsetsChecked, Binomial(8, 3));
}

} // namespace
} // namespace jdx::matrix
