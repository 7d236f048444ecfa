// Exporting the store as a spreadsheet file.
#include "StoreTestUtil.h"
#include "core/ServedLottery.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

TEST(StoreCsv, OneRowPerTicketWithAHeaderAndByteOrderMark) {
    char pattern[] = "/tmp/jdx-csv-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const auto store = folder / "~CurTZ.ltc";
    {
        jdx::TStoreWriter writer(store, 30);
        ASSERT_TRUE(writer.Open());
        for (const char* t : {"01 02 03 04 05 06 07", "02 03 04 05 06 07 + 09"})
            ASSERT_TRUE(writer.WriteRecord(t));
        ASSERT_TRUE(writer.Commit());
    }
    const auto csv = folder / "tickets.csv";
    ASSERT_TRUE(jdx::TLtcResult::ExportFile(jdx::testing::ServedLottery(), csv, store, 2));
    std::ifstream in(csv, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "\xEF\xBB\xBF序号,号码1,号码2,号码3,号码4,号码5,号码6,号码7\r\n"
                    "1,01,02,03,04,05,06,07\r\n"
                    "2,02,03,04,05,06,07,09\r\n");
    std::filesystem::remove_all(folder);
}

} // namespace
