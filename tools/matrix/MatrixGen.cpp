// jdx-matrix-gen: searches one covering table and writes it atomically in library form.
#include "CoverSearch.h"
#include "MatrixTable.h"
#include "core/shell/AtomicFile.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <exception>

// Exit codes: 0 when the table was written, 1 when writing failed, 2 for an invalid guarantee or
// an exception, 3 when no table within the limit was found. Argument errors return the code of
// CLI11.
int main(int argc, char** argv) {
    using namespace jdx::matrix;
    CLI::App app{"Searches a small covering table and writes it in library form"};
    TMatrixSpec spec;
    TSearchOptions options;
    std::size_t maxTickets = 20000;
    std::string out;
    app.add_option("-n", spec.N, "compound size")->required();
    app.add_option("-c", spec.C, "numbers per ticket")->required();
    app.add_option("-a", spec.A, "numbers hit among the compound")->required();
    app.add_option("-b", spec.B, "numbers guaranteed on one ticket")->required();
    app.add_option("--seed", options.Seed, "random seed");
    app.add_option("--seconds", options.Seconds, "time budget");
    app.add_option("--stall", options.StallSeconds, "stop after this long without progress");
    app.add_option("--temperature", options.Temperature, "annealing temperature");
    app.add_option("--max-tickets", maxTickets, "write nothing when the table is larger");
    app.add_option("-o,--out", out, "file to write")->required();
    CLI11_PARSE(app, argc, argv);
    if (!spec.Valid()) {
        std::fprintf(stderr, "invalid guarantee\n");
        return 2;
    }
    // The greedy cover may be half as large again as the final limit (30000 for 20000), since
    // dropping redundant tickets and the repair rounds can still shrink it.
    options.GreedyLimit = maxTickets * 3 / 2;
    const auto start = std::chrono::steady_clock::now();
    std::vector<TMask> tickets;
    // The constructor throws when the a-subsets are too many to keep in memory, so it has to be
    // inside the try block as well.
    try {
        tickets = TCoverSearch(spec, options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An empty result means that the greedy cover outgrew its limit. It is tested before any
    // output, so an existing file stays as it was.
    if (tickets.empty() || tickets.size() > maxTickets) {
        std::printf("n=%d c=%d a=%d b=%d exceeds %zu tickets\n", spec.N, spec.C, spec.A, spec.B,
                    maxTickets);
        return 3;
    }
    std::string error;
    if (!jdx::AtomicWriteFile(out, FormatTable(tickets), &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    // The bound printed beside the size shows the room left: when the two are equal, no smaller
    // table exists.
    std::printf("n=%d c=%d a=%d b=%d tickets=%zu bound=%llu seconds=%.1f\n", spec.N, spec.C, spec.A,
                spec.B, tickets.size(), static_cast<unsigned long long>(LowerBound(spec)), seconds);
    return 0;
}
