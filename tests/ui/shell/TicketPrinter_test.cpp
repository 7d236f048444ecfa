// Printing the ticket store: rendered to a PDF whose text and page count are read back
// with pdftotext and pdfinfo.
#include "core/tickets/StoreFile.h"
#include "ui/shell/TicketPrinter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string Output(const std::string& command) {
    // Closes the pipe with pclose on leaving. If popen fails, the pointer is null, the loop does
    // not run and the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        out += buffer;
    return out;
}

std::string Ticket(int i) {
    std::string text;
    for (int k = 0; k < 7; ++k) {
        // Seven numbers from 1 to 30 in steps of 4. They cannot repeat, as the last is 24 steps
        // from the first. Ticket 0 is 01 05 09 13 17 21 25; ticket 999 wraps round to 10 14 18 22
        // 26 30 04.
        const int n = (i + k * 4) % 30 + 1;
        text += (k ? " " : "") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    }
    return text;
}

TEST(TicketPrinter, PrintsHeaderNumberedTicketsAndPageNumbers) {
    if (Output("command -v pdftotext pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils is not installed";
    // mkdtemp writes the chosen name into this array, so it must be writable.
    char pattern[] = "/tmp/jdx-print-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const auto store = folder / "~CurTZ.ltc";
    {
        // Committed and destroyed before the printer reads the store.
        jdx::TStoreWriter writer(store, 0);
        ASSERT_TRUE(writer.Open());
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(writer.WriteRecord(Ticket(i)));
        ASSERT_TRUE(writer.Commit());
    }
    const jdx::ui::TTicketPrinter printer(
        store, {"30选7 第2026152期 投注单", {"投注方式：全排列", "过滤条件：无"}});
    const auto pdf = folder / "store.pdf";
    ASSERT_TRUE(printer.SavePdf(QString::fromStdString(pdf.string())));
    // The layout option keeps a number and its ticket on one line, which the searches below rely
    // on.
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("30选7 第2026152期 投注单"), std::string::npos);
    EXPECT_NE(text.find("投注方式：全排列"), std::string::npos);
    EXPECT_NE(text.find("1. " + Ticket(0)), std::string::npos);
    EXPECT_NE(text.find("1000. " + Ticket(999)), std::string::npos);
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    // stoi skips the blanks after the label and stops behind the digits.
    const int pages = std::stoi(info.substr(at + 6));
    EXPECT_GT(pages, 1);
    // The first and last footers must both carry the total that pdfinfo counted.
    EXPECT_NE(text.find("第1页/共" + std::to_string(pages) + "页"), std::string::npos);
    EXPECT_NE(text.find("第" + std::to_string(pages) + "页/共" + std::to_string(pages) + "页"),
              std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
