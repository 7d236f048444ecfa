// The filter run reads generated records straight into the current-ticket array and hands
// any other record to the ticket parser: both must give what the parser gives.
#include "FilterTestSupport.h"

#include "core/filters/FilterFactoryBase.h"
#include "core/filters/FilterRun.h"
#include "core/shell/DataHome.h"
#include "core/tickets/LtcResult.h"

using namespace jdx;

namespace {

class TRecordingFilter : public TFilter {
public:
    explicit TRecordingFilter(std::vector<TByteArrayChip>& seen) : Seen(seen) { FName = "seen"; }
    int ErrorCount(std::string_view) override {
        Seen.push_back(CurTicket());
        return 0;
    }
    void Debug(std::string_view, bool, TDebugResult&) override {}
    bool Prepare() override { return true; }
    bool ConcurrentSafe() const override { return false; }
    std::vector<TByteArrayChip>& Seen;
};

class FilterRunParse : public jdx::test::TScratchHome {};

} // namespace

TEST_F(FilterRunParse, EveryRecordGivesTheParsersNumbers) {
    const std::vector<std::string> records = {
        "01 02 03 04 05 06 07", // the longest first: it sets the record length
        "05 09",
        "17",
        "01 02 03 04",
        "1 2 3 4 5 6 7",
        "01 02 0a 04 05",
        "01,02 03",
        "01 02 03 04 05 0/",
        "01 02 03 04 05 :6 07",
        "01 02 03 04 05 06 0:",
        "01 02 03 04 0506 07",
    };
    WriteStore(Work(CurStoreName), records);
    TFilterFactoryBase registry;
    std::vector<TByteArrayChip> seen;
    registry.Add(std::make_unique<TRecordingFilter>(seen));
    TFilterRun run(registry);
    run.WorkDir = Root / "work";
    run.Threads = 1;
    run.FilterStore("x");
    ASSERT_EQ(seen.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(seen[i] == TLtcResult::TextToNumbers(records[i])) << records[i];
}
