// A store whose header is sound but whose records hold numbers outside the game is damaged
// for every command that reads its numbers: the prize check, the statistics, the filter and
// its validation all refuse it with the damaged-file message and change nothing (a number
// such as 71 once reached a bit mask, where it read as 07).
#include "CliTestSupport.h"

#include "core/tickets/StoreFile.h"

namespace jdx::testing {
namespace {

class TOutsideNumbers : public TCliTest {};

TEST_F(TOutsideNumbers, AreADamagedStoreForEveryReaderOfNumbers) {
    WriteBytes(Home / "plan.flt", "[过滤]\r\n常用过滤=奇号个数:0-7;\r\n");
    ASSERT_EQ(Run("info").Status, 0); // the home, on the sample lottery of 01 to 30
    const char* const records[] = {"01 02 03 04 05 06 71", "00 02 03 04 05 06 07",
                                   "01 02 03 04 05 06 31", "01 02 03 04 05 06 99"};
    const std::string commands[] = {
        "prize --draw '01 02 03 04 05 06 07 + 08'",
        "filter --plan " + File("plan.flt"),
        "validate --plan " + File("plan.flt") + " --store",
        "stat numbers",
        "stat combos 2",
        "stat dist 号码和值",
    };
    for (const char* record : records) {
        TStoreHeader header;
        header.TicketCount = header.RecordCount = 2;
        header.RecordLength = 20;
        const auto head = header.Encode();
        WriteBytes(StorePath(),
                   std::string(head.begin(), head.end()) + "01 02 03 04 05 06 08" + record);
        const std::string before = Store();
        for (const std::string& command : commands) {
            SCOPED_TRACE(std::string(record) + ": " + command);
            const TRun run = Run(command);
            EXPECT_EQ(run.Status, 1);
            EXPECT_NE(run.Err.find("文件格式错误或文件已损坏"), std::string::npos) << run.Err;
            EXPECT_EQ(run.Out.find("一等奖"), std::string::npos) << run.Out;
            EXPECT_EQ(Store(), before);
        }
    }
}

} // namespace
} // namespace jdx::testing
