// jdx-matrix-check: proves library files. Each file is parsed strictly and then every
// a-subset of its compound is tested; the exit code is 0 only when every file holds.
#include "MatrixTable.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

bool CheckFile(const std::string& path) {
    using namespace jdx::matrix;
    // The guarantee to prove is read from the path alone: "S6/C10S5E4.db" claims that any 5 of 10
    // numbers share at least 4 with one ticket of 6.
    const auto spec = TMatrixSpec::FromPath(path);
    if (!spec) {
        std::printf("FAIL %s: name is not S<c>/C<n>S<a>E<b>.db with a sound guarantee\n",
                    path.c_str());
        return false;
    }
    // Binary mode hands the line ends to the parser unchanged, so a carriage return counts as a
    // character and fails the width test.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("FAIL %s: cannot read\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const TParseResult table = ParseTable(text.str(), *spec);
    if (!table.Error.empty()) {
        std::printf("FAIL %s: %s\n", path.c_str(), table.Error.c_str());
        return false;
    }
    const TCheckResult check = CheckGuarantee(table.Tickets, *spec);
    if (!check.Holds) {
        // The witness is a concrete counterexample, so the failure can be confirmed by hand.
        std::printf("FAIL %s: no ticket meets {%s} in %d numbers\n", path.c_str(),
                    MaskText(check.Witness).c_str(), spec->B);
        return false;
    }
    std::printf("OK %s: %zu tickets, %llu subsets of %d checked\n", path.c_str(),
                table.Tickets.size(), static_cast<unsigned long long>(check.SubsetsChecked),
                spec->A);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Proves the guarantee of covering-library files"};
    std::vector<std::string> files;
    app.add_option("files", files, "library files S<c>/C<n>S<a>E<b>.db")->required();
    CLI11_PARSE(app, argc, argv);
    bool all = true;
    for (const std::string& file : files) {
        // CheckFile stands first so that it runs even after an earlier failure; the other way
        // round, && would skip the remaining files.
        all = CheckFile(file) && all;
    }
    return all ? 0 : 1;
}
