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

// A scratch folder with a store of tickets; the PDF is read back with poppler's tools.
class TicketPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        if (Output("command -v pdftotext pdfinfo").empty())
            GTEST_SKIP() << "poppler-utils is not installed";
        char pattern[] = "/tmp/jdx-print-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    std::filesystem::path WriteStore(int tickets) const {
        const auto store = folder / "~CurTZ.ltc";
        jdx::TStoreWriter writer(store, 0);
        EXPECT_TRUE(writer.Open());
        for (int i = 0; i < tickets; ++i)
            EXPECT_TRUE(writer.WriteRecord(Ticket(i)));
        EXPECT_TRUE(writer.Commit());
        return store;
    }

    std::filesystem::path folder;
};

TEST_F(TicketPrinter, PrintsHeaderNumberedTicketsAndPageNumbers) {
    const auto store = WriteStore(1000);
    const jdx::ui::TTicketPrinter printer(
        store, {"30选7 第2026152期 投注单", {"投注方式：全排列", "过滤条件：无"}});
    const auto pdf = folder / "store.pdf";
    ASSERT_TRUE(printer.SavePdf(QString::fromStdString(pdf.string())));
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("30选7 第2026152期 投注单"), std::string::npos);
    EXPECT_NE(text.find("投注方式：全排列"), std::string::npos);
    EXPECT_NE(text.find("1. " + Ticket(0)), std::string::npos);
    EXPECT_NE(text.find("1000. " + Ticket(999)), std::string::npos);
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    const int pages = std::stoi(info.substr(at + 6));
    EXPECT_GT(pages, 1);
    EXPECT_NE(text.find("第1页/共" + std::to_string(pages) + "页"), std::string::npos);
    EXPECT_NE(text.find("第" + std::to_string(pages) + "页/共" + std::to_string(pages) + "页"),
              std::string::npos);
}

// Long header lines wrap, and a header longer than a page goes on over the next: nothing of
// it is cut, and every ticket follows it.
TEST_F(TicketPrinter, WrapsLongHeaderLinesAndLetsTheHeaderRunOver) {
    const auto store = WriteStore(300);
    QString filters = "过滤条件：";
    for (int i = 1; i <= 40; ++i)
        filters += QString("号码和值过滤（K|YYYYYYY:号码和值:%1-150）；").arg(i);
    filters += "末尾条件";
    QStringList lines = {"投注方式：全排列", filters};
    for (int i = 1; i <= 80; ++i)
        lines << QString("备注第%1行").arg(i);
    const jdx::ui::TTicketPrinter printer(store, {"30选7 第2026152期 投注单", lines});
    const auto pdf = folder / "store.pdf";
    ASSERT_TRUE(printer.SavePdf(QString::fromStdString(pdf.string())));
    const std::string text = Output("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("末尾条件"), std::string::npos);
    EXPECT_EQ(text.find("…"), std::string::npos);
    EXPECT_NE(text.find("号码和值:40-150"), std::string::npos);
    // The header's lines in order over the pages, then the tickets.
    const size_t last = text.find("备注第80行");
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(text.find("备注第79行"), last);
    EXPECT_LT(last, text.find("1. " + Ticket(0)));
    EXPECT_NE(text.find("300. " + Ticket(299)), std::string::npos);
}

} // namespace
