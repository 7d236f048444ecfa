#pragma once
// The console reporter of the benchmarks that print ratios after their runs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace jdx::bench {

// Prints as the console reporter does and keeps each benchmark's real time in seconds (the
// benchmarks time in milliseconds), by its full name ("BM_FilterRun/1/0/real_time").
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // One figure per benchmark: the mean, which comes after the repetitions, when
        // repetitions are asked for.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                Seconds[run.run_name.str()] = run.GetAdjustedRealTime() / 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
};

} // namespace jdx::bench
