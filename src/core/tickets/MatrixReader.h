#pragma once
// The covering library of the shrink modes: files "Matrix\S<c>\C<n>S<a>E<b>.db" in the
// program folder, one ticket a line, each written as c two-digit 1-based indexes into the
// compound's number list, back to back. The reader streams the lines and checks every one,
// so a damaged file is refused as a whole instead of yielding wrong tickets.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace jdx {

class TShellSession;

class TMatrixReader {
public:
    static constexpr int MaxIndexes = 60;

    // The file in the session's data home; c = numbers per ticket, n = compound size, a and
    // b of the guarantee "中a保b".
    static std::filesystem::path FileName(const TShellSession& session, int c, int n, int a, int b);

    // Opens the file for tickets of c indexes into n numbers; false when it is missing.
    bool Open(const std::filesystem::path& file, int c, int n);

    // Reads the next line into Indexes (0-based, strictly ascending, each below n).
    // False at the end of the file or at the first malformed line (then Failed()).
    bool Next();
    bool Failed() const { return FFailed; }
    // A file that ended cleanly after at least one ticket.
    bool Complete() const { return FEnded && !FFailed && FLines > 0; }

    const std::array<uint8_t, MaxIndexes>& Indexes() const { return FIndexes; }
    int IndexCount() const { return FCount; }
    int64_t Lines() const { return FLines; }

private:
    bool ParseLine(const std::string& line);
    bool Fail();

    std::ifstream FIn;
    int FCount = 0;
    int FRange = 0;
    int64_t FLines = 0;
    bool FFailed = false;
    bool FEnded = false;
    bool FSawBlank = false;
    std::array<uint8_t, MaxIndexes> FIndexes{};
};

} // namespace jdx
