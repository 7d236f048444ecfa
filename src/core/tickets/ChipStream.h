#pragma once
// A read-write stream over one store file that keeps the header in memory while open, for
// forms that rebuild the store from a selection of its own tickets. Clearing switches the
// writes to a temporary file that replaces the store when the stream closes, so a crash
// in between leaves the old store intact.
#include "core/lottery/LotteryDef.h"
#include "core/tickets/StoreFile.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace jdx {

inline constexpr const char* RecordRangeText = "投注结果序号超过上限或下限！";

class TChipStreamBase {
public:
    // Opens an existing store exclusively and reads its header, or creates the file with a
    // zero header. Throws std::runtime_error when the file cannot be opened or is damaged.
    explicit TChipStreamBase(const std::filesystem::path& fileName);
    virtual ~TChipStreamBase(); // writes the header back and closes
    TChipStreamBase(const TChipStreamBase&) = delete;
    TChipStreamBase& operator=(const TChipStreamBase&) = delete;

    TStoreHeader& Header() { return FHeader; }
    const TStoreHeader& Header() const { return FHeader; }

    // Positions at record i (i == RecordCount is the end); std::out_of_range otherwise.
    void SeekRecord(int64_t i);
    void WriteHeader();
    int64_t RecountRecords();
    void ClearStream();
    // Writes the header and puts a cleared stream's file in place; the destructor calls it.
    void Close();

protected:
    int64_t FileSize() const;
    void ReadAt(int64_t offset, char* out, size_t size) const;
    void WriteCurrent(const char* data, size_t size);

    std::filesystem::path FFileName;
    std::filesystem::path FTempName; // set once cleared
    TStoreHeader FHeader;
    int FFd = -1;      // the store
    int FWriteFd = -1; // the store, or the temporary file after ClearStream
    int64_t FPosition = StoreHeaderSize;
};

class TChipStream : public TChipStreamBase {
public:
    explicit TChipStream(const std::filesystem::path& fileName);
};

class TLtcChipStream : public TChipStream {
public:
    using TChipStream::TChipStream;

    void ReadAllTickets(TArrBinChipF& out);
    // One record of RecordLength bytes at the current position (blank padded). On an empty
    // stream the first text sets the record length.
    void AppendTicketText(std::string_view text);
    static int CommonNumbers(const TByteArrayChip& a, const TByteArrayChip& b);
};

} // namespace jdx
