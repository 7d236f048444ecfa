#include "core/tickets/MatrixReader.h"

#include "core/shell/ShellSession.h"

namespace jdx {

std::filesystem::path TMatrixReader::FileName(const TShellSession& session, int c, int n, int a,
                                              int b) {
    return session.AppPath("Matrix\\S" + std::to_string(c) + "\\C" + std::to_string(n) + "S" +
                           std::to_string(a) + "E" + std::to_string(b) + ".db");
}

bool TMatrixReader::Open(const std::filesystem::path& file, int c, int n) {
    FIn.close();
    FLines = 0;
    FFailed = FEnded = FSawBlank = false;
    FCount = c;
    FRange = n;
    // Bad arguments set FFailed, while a missing file only returns false. The bound on c keeps
    // ParseLine inside FIndexes.
    if (c <= 0 || c > MaxIndexes || n <= 0) {
        FFailed = true;
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    FIn.open(file, std::ios::binary);
    return FIn.is_open();
}

bool TMatrixReader::Fail() {
    FFailed = true;
    FIn.close();
    return false;
}

// With FCount 3, "010512" gives 0, 4, 11, and "010105" is refused for its repeated index. A
// refused line may already have overwritten part of FIndexes.
bool TMatrixReader::ParseLine(const std::string& line) {
    if (line.size() != static_cast<size_t>(2 * FCount))
        return false;
    int previous = -1;
    for (int j = 0; j < FCount; ++j) {
        char hi = line[static_cast<size_t>(2 * j)];
        char lo = line[static_cast<size_t>(2 * j + 1)];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9')
            return false;
        int index = (hi - '0') * 10 + (lo - '0') - 1;
        // Indexes must name distinct compound numbers in order, or the ticket is no ticket.
        if (index < 0 || index >= FRange || index <= previous)
            return false;
        FIndexes[static_cast<size_t>(j)] = static_cast<uint8_t>(index);
        previous = index;
    }
    return true;
}

bool TMatrixReader::Next() {
    if (FFailed || FEnded || !FIn.is_open())
        return false;
    std::string line;
    while (std::getline(FIn, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            // Blank lines may only trail the tickets.
            FSawBlank = true;
            continue;
        }
        if (FSawBlank || !ParseLine(line))
            return Fail();
        ++FLines;
        return true;
    }
    // getline also stops on a read error, which must not pass for a clean end.
    if (FIn.bad())
        return Fail();
    FEnded = true;
    FIn.close();
    return false;
}

} // namespace jdx
