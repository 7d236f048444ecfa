#pragma once
// The binary ticket store: a 32-byte little-endian header (ticket count, record count,
// record length, compound records, reserved) followed by fixed-length ticket-text records.
// The reader streams records one at a time through one buffer and never trusts a header
// the file size does not back; the writer streams records into a temporary file, patches
// the header last and renames the file into place.
#include "core/shell/AtomicFile.h"
#include "core/tickets/Combination.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace jdx {

inline constexpr int StoreHeaderSize = 32;
inline constexpr int MaxRecordLength = 400;
inline constexpr int StorePageSize = 1000;

inline constexpr const char* StoreDamagedText =
    "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
inline constexpr const char* StoreEmptyText = "对不起，投注结果为空，请先进行投注操作！";

struct TStoreHeader {
    int32_t TicketCount = 0;
    int32_t RecordCount = 0;
    int32_t RecordLength = 0;
    int32_t CompoundRecords = 0;
    std::array<int32_t, 4> Reserved{};

    std::array<char, StoreHeaderSize> Encode() const;
    static TStoreHeader Decode(const char* bytes);
};

enum class TStoreState {
    Missing, // no such file: holds no tickets
    Ok,
    Damaged, // header unreadable or not backed by the file size
};

// Reads and checks the header of a store file. A file of 0 bytes counts as an empty store.
TStoreState InspectStore(const std::filesystem::path& file, TStoreHeader* header = nullptr);

// A record without the blanks (and control bytes such as NUL) it is padded with.
inline std::string_view TrimRecord(std::string_view record) {
    while (!record.empty() && static_cast<unsigned char>(record.front()) <= ' ')
        record.remove_prefix(1);
    while (!record.empty() && static_cast<unsigned char>(record.back()) <= ' ')
        record.remove_suffix(1);
    return record;
}

class TStoreReader {
public:
    TStoreReader() = default;
    ~TStoreReader();
    TStoreReader(const TStoreReader&) = delete;
    TStoreReader& operator=(const TStoreReader&) = delete;

    TStoreState Open(const std::filesystem::path& file);
    void Close();

    const TStoreHeader& Header() const { return FHeader; }
    int64_t RecordCount() const { return FHeader.RecordCount; }
    int RecordLength() const { return FHeader.RecordLength; }

    // The next Next returns record index (0-based); false beyond the last record.
    bool Seek(int64_t index);
    // The next record's RecordLength bytes, valid until the following call; false at the
    // end or on a read error (Failed tells them apart).
    bool Next(std::string_view& record);
    // Up to max following records in one view of whole records, valid until the following
    // call; empty at the end or on a read error.
    std::string_view NextRecords(int64_t max);
    // Records index .. index + count - 1 into out, whatever the position of Next; several
    // threads may read at once. False when they are not all in the store or on a read error.
    bool ReadRecordsAt(int64_t index, int64_t count, std::string& out) const;
    int64_t Position() const { return FNext; }
    bool Failed() const { return FFailed; }

private:
    bool Fill();

    int FFd = -1;
    TStoreHeader FHeader;
    int64_t FNext = 0;
    std::string FBuffer;
    size_t FBufferPos = 0;
    size_t FBufferEnd = 0;
    bool FFailed = false;
};

// Streams records into a new store that replaces target on Commit. Every text is trimmed;
// texts shorter than the record length are padded with blanks; the record length is the
// one given, else that of the first record. Empty texts are skipped.
class TStoreWriter : public IRecordSink {
public:
    explicit TStoreWriter(std::filesystem::path target, int recordLength = 0);
    ~TStoreWriter() override;
    TStoreWriter(const TStoreWriter&) = delete;
    TStoreWriter& operator=(const TStoreWriter&) = delete;

    bool Open();
    // false when the text is longer than the record length, or on a write error.
    bool WriteRecord(std::string_view text) override;
    // A record as read from a store of the same record length: copied as it is when that
    // gives the bytes WriteRecord would write (no blank at either end), else WriteRecord.
    bool WriteFixed(std::string_view record);
    // Records of the writer's record length, one after another, each written as WriteFixed
    // writes it; the whole run in one copy when none needs trimming.
    bool WriteFixedRecords(std::string_view records);
    // The same for records the caller knows to have no blank at either end (it trimmed
    // them): they are copied as they are, unchecked.
    bool WriteWholeRecords(std::string_view records);
    // Texts of length bytes each: a run when they fill the record length untrimmed (the
    // first run of a new store sets it), else one at a time as WriteRecord takes them.
    size_t WriteRecords(std::string_view texts, size_t length) override;
    size_t WriteTrimmedRecords(std::string_view texts, size_t length) override;
    // Fields other than the counts and record length are written as set here.
    TStoreHeader& Header() { return FHeader; }
    // TicketCount defaults to the number of records written.
    void SetTicketCount(int32_t count) { FTicketCount = count; }
    int64_t RecordCount() const { return FRecords; }
    int RecordLength() const { return FHeader.RecordLength; }
    // Writes the header and makes the new store durable without putting it in place yet,
    // so several stores can be flushed at the same time before their renames.
    bool Finish();
    // Finishes (when not done yet) and replaces the target.
    bool Commit();
    // Finishes and hands the complete temporary over, for a replacement together with other
    // files (TMultiFileCommit); empty on failure.
    std::filesystem::path Release();
    const std::filesystem::path& Target() const { return FFile.Target(); }
    void Abort();
    const std::string& LastError() const { return FError; }
    int LastErrno() const { return FErrno; }

private:
    bool WriteEachFixed(std::string_view records);
    // WriteRecords, or WriteTrimmedRecords when trimmed.
    size_t WriteRun(std::string_view texts, size_t length, bool trimmed);
    bool Flush();
    bool Fail(const std::string& why);
    void HintWriteBack();
    void CloseHint();

    TAtomicFile FFile;
    TStoreHeader FHeader;
    int64_t FRecords = 0;
    int64_t FTicketCount = -1;
    // WriteChunk bytes for records waiting to be written, FUsed bytes of it. Left
    // uninitialised: a run that goes to the file directly never touches (so never faults
    // in) most of its pages.
    std::unique_ptr<char[]> FBuffer;
    size_t FUsed = 0;
    size_t FWritten = 0;
    size_t FHinted = 0;
    int FHintFd = -1;
    std::string FError;
    int FErrno = 0;
    bool FOpen = false;
    bool FFinished = false;
};

} // namespace jdx
