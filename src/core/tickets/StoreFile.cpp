/*
 * Reads and writes stores of fixed-length ticket records behind a 32-byte header. The reader
 * validates the header once on opening, then serves views into a chunk buffer that is refilled as
 * it runs dry. The writer opens with a zero header, gathers records in a buffer, and flushes it or
 * sends large runs straight to the file. Finish patches in the real header and syncs, after which
 * either Commit or Release ends the work. A write failure aborts the temporary file, so later
 * writes are refused until Open is called again.
 */
#include "core/tickets/StoreFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jdx {
namespace {

// Upper bound for one sequential read; Open rounds it down to whole records. At record length 20
// that is 13107 records, or 262140 bytes.
constexpr size_t ReadChunk = 256 * 1024;
constexpr size_t WriteChunk = 1024 * 1024;
// Runs of records at least this long are written as they are, not copied into the buffer:
// a write call costs as much as copying a good part of a megabyte.
constexpr size_t DirectWriteBytes = WriteChunk / 2;
constexpr size_t WriteBackStep = 2 * 1024 * 1024;

// Low byte first whatever the machine's byte order: 300 becomes 2C 01 00 00.
void PutInt(char* out, int32_t value) {
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

int32_t GetInt(const char* in) {
    // Assembled unsigned, each byte passing through unsigned char; a signed byte of 0x80 or more
    // would otherwise spread ones over the higher bytes.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t{static_cast<unsigned char>(in[i])} << (8 * i);
    return static_cast<int32_t>(v);
}

// Uses pread, so the descriptor's file position is neither used nor moved. A size of 0 succeeds
// without a read.
bool ReadFully(int fd, char* out, size_t size, off_t offset) {
    while (size > 0) {
        ssize_t n = ::pread(fd, out, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file before size bytes counts as failure too, although errno says nothing about
        // it then.
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// The header is trusted only when every record it announces lies inside the file.
TStoreState CheckHeader(const TStoreHeader& h, int64_t fileSize) {
    // A zero header is the empty store; records need a length.
    if (h.TicketCount < 0 || h.RecordCount < 0 || h.CompoundRecords < 0 || h.RecordLength < 0 ||
        h.RecordLength > MaxRecordLength || (h.RecordLength == 0 && h.RecordCount > 0))
        return TStoreState::Damaged;
    // Computed in 64 bits because count times length can exceed 32. Three records of 20 bytes need
    // 92 bytes: a 91-byte file is damaged, while extra bytes at the end are accepted.
    if (StoreHeaderSize + int64_t{h.RecordCount} * h.RecordLength > fileSize)
        return TStoreState::Damaged;
    return TStoreState::Ok;
}

// Opens the file and reads its header; fd stays open on Ok.
TStoreState OpenStore(const std::filesystem::path& file, int& fd, TStoreHeader& header) {
    header = TStoreHeader{};
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Only an absent path is Missing. Any other failure, such as denied permission, is Damaged, so
    // callers don't mistake an existing store for none.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? TStoreState::Missing : TStoreState::Damaged;
    struct stat st {};
    TStoreState state = TStoreState::Damaged;
    // A directory can be opened read-only as well, hence the check for a regular file.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (st.st_size == 0) {
            state = TStoreState::Ok; // an empty file holds no tickets
        } else if (st.st_size >= StoreHeaderSize) {
            char bytes[StoreHeaderSize];
            if (ReadFully(fd, bytes, sizeof bytes, 0)) {
                header = TStoreHeader::Decode(bytes);
                state = CheckHeader(header, st.st_size);
            }
        }
    }
    // Every state but Ok leaves a zero header and fd at -1, so callers can test fd alone to know
    // whether there is something to close.
    if (state != TStoreState::Ok) {
        header = TStoreHeader{};
        ::close(fd);
        fd = -1;
    }
    return state;
}

} // namespace

// Four counts at offsets 0 to 12, then the four reserved values at 16 to 28, which fills the 32
// bytes exactly. The order must match Decode.
std::array<char, StoreHeaderSize> TStoreHeader::Encode() const {
    std::array<char, StoreHeaderSize> out{};
    PutInt(&out[0], TicketCount);
    PutInt(&out[4], RecordCount);
    PutInt(&out[8], RecordLength);
    PutInt(&out[12], CompoundRecords);
    for (size_t i = 0; i < Reserved.size(); ++i)
        PutInt(&out[16 + 4 * i], Reserved[i]);
    return out;
}

// Reads 32 bytes without checking them or their number; OpenStore guarantees the size and has
// CheckHeader judge the values.
TStoreHeader TStoreHeader::Decode(const char* bytes) {
    TStoreHeader h;
    h.TicketCount = GetInt(bytes);
    h.RecordCount = GetInt(bytes + 4);
    h.RecordLength = GetInt(bytes + 8);
    h.CompoundRecords = GetInt(bytes + 12);
    for (size_t i = 0; i < h.Reserved.size(); ++i)
        h.Reserved[i] = GetInt(bytes + 16 + 4 * i);
    return h;
}

// Looks at the header and file size only, not at the records. The caller's header is overwritten
// even on failure, with zeros.
TStoreState InspectStore(const std::filesystem::path& file, TStoreHeader* header) {
    int fd = -1;
    TStoreHeader h;
    TStoreState state = OpenStore(file, fd, h);
    if (fd >= 0)
        ::close(fd);
    if (header)
        *header = h;
    return state;
}

// ---- reader

TStoreReader::~TStoreReader() {
    Close();
}

// May be called repeatedly. It also clears the failure flag and the header, so Failed and the
// counts must be queried before it.
void TStoreReader::Close() {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
    FHeader = TStoreHeader{};
    FNext = 0;
    FBufferPos = FBufferEnd = 0;
    FFailed = false;
}

TStoreState TStoreReader::Open(const std::filesystem::path& file) {
    Close();
    TStoreState state = OpenStore(file, FFd, FHeader);
    // With record length 0 the record count is 0 as well, so Next stops before it would need a
    // buffer.
    if (state == TStoreState::Ok && FHeader.RecordLength > 0) {
        // Whole records per chunk, so a record never straddles two reads.
        size_t perChunk =
            std::max<size_t>(1, ReadChunk / static_cast<size_t>(FHeader.RecordLength));
        FBuffer.resize(perChunk * static_cast<size_t>(FHeader.RecordLength));
    }
    return state;
}

// Drops the buffered chunk, so even a short hop costs a new read. A bad index parks the reader at
// the end, where Next returns false. An earlier read failure stays in force.
bool TStoreReader::Seek(int64_t index) {
    FBufferPos = FBufferEnd = 0;
    if (FFd < 0 || index < 0 || index >= FHeader.RecordCount) {
        FNext = FHeader.RecordCount;
        return false;
    }
    FNext = index;
    return true;
}

// Callers make sure that the buffer is used up and records remain; FNext is then the first record
// to load.
bool TStoreReader::Fill() {
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    int64_t left = FHeader.RecordCount - FNext;
    // The last chunk is shorter: of 20000 records of 20 bytes, the second fill takes the remaining
    // 6893, or 137860 bytes.
    size_t want = std::min(FBuffer.size(), static_cast<size_t>(left) * length);
    off_t offset = StoreHeaderSize + static_cast<off_t>(FNext) * static_cast<off_t>(length);
    if (!ReadFully(FFd, FBuffer.data(), want, offset)) {
        FFailed = true; // the file shrank under us or the disk failed
        return false;
    }
    FBufferPos = 0;
    FBufferEnd = want;
    return true;
}

// The view points into FBuffer and keeps the record's padding; trimming is left to the caller.
bool TStoreReader::Next(std::string_view& record) {
    if (FFd < 0 || FFailed || FNext >= FHeader.RecordCount)
        return false;
    if (FBufferPos >= FBufferEnd && !Fill())
        return false;
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    record = std::string_view(FBuffer.data() + FBufferPos, length);
    FBufferPos += length;
    ++FNext;
    return true;
}

std::string_view TStoreReader::NextRecords(int64_t max) {
    if (FFd < 0 || FFailed || FNext >= FHeader.RecordCount || max <= 0)
        return {};
    if (FBufferPos >= FBufferEnd && !Fill())
        return {};
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    // Limited to what is still buffered, so fewer than max records may come back before the end.
    // Callers must loop until the view is empty, not until it is short.
    const size_t records = std::min((FBufferEnd - FBufferPos) / length, static_cast<size_t>(max));
    const std::string_view view(FBuffer.data() + FBufferPos, records * length);
    FBufferPos += records * length;
    FNext += static_cast<int64_t>(records);
    return view;
}

// Touches neither FBuffer nor FNext, which is what permits parallel calls, each with its own out.
// A failed read returns false without setting Failed, and out may then be partly filled.
bool TStoreReader::ReadRecordsAt(int64_t index, int64_t count, std::string& out) const {
    if (FFd < 0 || index < 0 || count < 0 || index + count > FHeader.RecordCount)
        return false;
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    out.resize(static_cast<size_t>(count) * length);
    return ReadFully(FFd, out.data(), out.size(),
                     StoreHeaderSize + static_cast<off_t>(index) * static_cast<off_t>(length));
}

// ---- writer

TStoreWriter::TStoreWriter(std::filesystem::path target, int recordLength)
    : FFile(std::move(target)) {
    FHeader.RecordLength = recordLength;
}

// Takes the text and errno before Abort acts on the file. It returns false so that callers can
// return its result directly.
bool TStoreWriter::Fail(const std::string& why) {
    FError = why;
    FErrno = FFile.LastErrno();
    Abort();
    return false;
}

TStoreWriter::~TStoreWriter() {
    CloseHint();
}

// Resets the counters but not FHeader or the ticket count, so a record length adopted from earlier
// records still applies after reopening.
bool TStoreWriter::Open() {
    FFinished = false;
    FRecords = 0;
    FUsed = 0;
    FWritten = 0;
    FHinted = 0;
    if (!FBuffer)
        FBuffer = std::make_unique_for_overwrite<char[]>(WriteChunk);
    if (FHeader.RecordLength < 0 || FHeader.RecordLength > MaxRecordLength)
        return Fail("invalid record length");
    if (!FFile.Open())
        return Fail(FFile.LastError());
    // A second descriptor on the temporary file only to start its write-back early.
    FHintFd = ::open(FFile.TempPath().c_str(), O_RDONLY | O_CLOEXEC);
    // A placeholder until the counts are known; Commit patches it.
    auto placeholder = TStoreHeader{}.Encode();
    FOpen = FFile.Write(placeholder.data(), placeholder.size());
    // The header is included, which makes FWritten and FHinted true file offsets for the
    // write-back ranges.
    FWritten = placeholder.size();
    return FOpen || Fail(FFile.LastError());
}

// On success the whole buffer is free again; on failure the writer is closed and callers must
// stop.
bool TStoreWriter::Flush() {
    if (FUsed > 0 && !FFile.Write(FBuffer.get(), FUsed))
        return Fail(FFile.LastError());
    FWritten += FUsed;
    FUsed = 0;
    HintWriteBack();
    return true;
}

void TStoreWriter::HintWriteBack() {
    // Large stores: hand the written part to the disk while the records keep coming, so
    // the final flush in Commit has little left to wait for.
    if (FHintFd >= 0 && FWritten - FHinted >= WriteBackStep) {
        ::sync_file_range(FHintFd, static_cast<off_t>(FHinted),
                          static_cast<off_t>(FWritten - FHinted), SYNC_FILE_RANGE_WRITE);
        // Each range starts where the last one ended. At record length 20 a full buffer holds
        // 1048560 bytes, so two flushes plus the header reach 2097152, exactly one step. The call
        // only starts writing; durability comes from the Sync in Finish.
        FHinted = FWritten;
    }
}

bool TStoreWriter::WriteRecord(std::string_view text) {
    if (!FOpen)
        return false;
    // Compared as unsigned so that bytes above 0x7F aren't taken for negative values and stripped.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    // Comes before the length is fixed, so a leading blank line neither sets the record length nor
    // counts as a record.
    if (text.empty())
        return true;
    if (FHeader.RecordLength == 0) {
        if (text.size() > static_cast<size_t>(MaxRecordLength))
            return Fail("ticket text longer than a store record can hold");
        FHeader.RecordLength = static_cast<int32_t>(text.size());
    }
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    if (text.size() > length)
        return Fail("ticket text longer than the store's record length");
    // The header stores the count in 32 bits, and Finish casts FRecords on the strength of this
    // limit.
    if (FRecords >= INT32_MAX)
        return Fail("too many tickets for one store");
    // A record is at most 400 bytes, so after a flush it is sure to fit.
    if (FUsed + length > WriteChunk && !Flush())
        return false;
    char* out = FBuffer.get() + FUsed;
    std::memcpy(out, text.data(), text.size());
    if (text.size() < length)
        std::memset(out + text.size(), ' ', length - text.size());
    FUsed += length;
    ++FRecords;
    return true;
}

bool TStoreWriter::WriteFixed(std::string_view record) {
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    // A record of full length with no blank at either end needs neither trimming nor padding.
    // Everything else, including a closed writer, goes to WriteRecord, which decides and reports
    // the error.
    if (!FOpen || record.size() != length || length == 0 ||
        static_cast<unsigned char>(record.front()) <= ' ' ||
        static_cast<unsigned char>(record.back()) <= ' ' || FRecords >= INT32_MAX)
        return WriteRecord(record);
    if (FUsed + length > WriteChunk && !Flush())
        return false;
    std::memcpy(FBuffer.get() + FUsed, record.data(), length);
    FUsed += length;
    ++FRecords;
    return true;
}

bool TStoreWriter::WriteFixedRecords(std::string_view records) {
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    if (!FOpen || length == 0 || records.size() % length != 0)
        return false;
    // Only the two end bytes of each record are examined. One record that needs trimming sends the
    // entire run through the record-by-record path.
    bool whole = true;
    for (size_t at = 0; whole && at < records.size(); at += length)
        whole = static_cast<unsigned char>(records[at]) > ' ' &&
                static_cast<unsigned char>(records[at + length - 1]) > ' ';
    return whole ? WriteWholeRecords(records) : WriteEachFixed(records);
}

bool TStoreWriter::WriteEachFixed(std::string_view records) {
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    for (size_t at = 0; at < records.size(); at += length)
        if (!WriteFixed(records.substr(at, length)))
            return false;
    return true;
}

bool TStoreWriter::WriteWholeRecords(std::string_view records) {
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    if (!FOpen || length == 0 || records.size() % length != 0)
        return false;
    const size_t count = records.size() / length;
    if (FRecords + static_cast<int64_t>(count) > INT32_MAX)
        return WriteEachFixed(records); // which refuses the record past the store's limit
    // At record length 20, 26214 records (524280 bytes) are still buffered, while 26215 go
    // directly. The buffer is flushed first, or earlier records would land after this run.
    if (records.size() >= DirectWriteBytes) {
        // A large run goes to the file as it is, without the copy into the buffer.
        if (!Flush())
            return false;
        if (!FFile.Write(records.data(), records.size()))
            return Fail(FFile.LastError());
        FWritten += records.size();
        HintWriteBack();
        records = {};
    }
    while (!records.empty()) {
        if (WriteChunk - FUsed < length && !Flush())
            return false;
        // Rounds the free space down to whole records: with 50 bytes free and length 20, 40 are
        // copied, and the next pass flushes because 10 are too few.
        const size_t part = std::min(records.size(), (WriteChunk - FUsed) / length * length);
        std::memcpy(FBuffer.get() + FUsed, records.data(), part);
        FUsed += part;
        records.remove_prefix(part);
    }
    FRecords += static_cast<int64_t>(count);
    return true;
}

size_t TStoreWriter::WriteRecords(std::string_view texts, size_t length) {
    return WriteRun(texts, length, false);
}

size_t TStoreWriter::WriteTrimmedRecords(std::string_view texts, size_t length) {
    return WriteRun(texts, length, true);
}

// A new store adopts length only if the first text fills it with no blank at either end; otherwise
// trimming could make the first record shorter. Bulk paths report all the texts or 0, with no
// partial count.
size_t TStoreWriter::WriteRun(std::string_view texts, size_t length, bool trimmed) {
    if (FOpen && FHeader.RecordLength == 0 && length > 0 &&
        length <= static_cast<size_t>(MaxRecordLength) && texts.size() >= length &&
        static_cast<unsigned char>(texts[0]) > ' ' &&
        static_cast<unsigned char>(texts[length - 1]) > ' ')
        FHeader.RecordLength = static_cast<int32_t>(length);
    if (length > 0 && length == static_cast<size_t>(FHeader.RecordLength) &&
        texts.size() % length == 0)
        return (trimmed ? WriteWholeRecords(texts) : WriteFixedRecords(texts))
                   ? texts.size() / length
                   : 0;
    return IRecordSink::WriteRecords(texts, length);
}

void TStoreWriter::Abort() {
    CloseHint();
    FFile.Abort();
    FOpen = false;
    FFinished = false;
}

void TStoreWriter::CloseHint() {
    if (FHintFd >= 0)
        ::close(FHintFd);
    FHintFd = -1;
}

// Records go out first, then the header that announces them, then the sync. Calling it again after
// success does nothing, so Commit and Release may follow an explicit Finish.
bool TStoreWriter::Finish() {
    if (FFinished)
        return true;
    if (!FOpen || !Flush())
        return false;
    FHeader.RecordCount = static_cast<int32_t>(FRecords);
    // A negative FTicketCount means that none was set. A compound record stands for several
    // tickets, so the two counts can differ.
    FHeader.TicketCount = static_cast<int32_t>(FTicketCount >= 0 ? FTicketCount : FRecords);
    auto bytes = FHeader.Encode();
    FOpen = false;
    CloseHint();
    if (!FFile.WriteAt(0, bytes.data(), bytes.size()) || !FFile.Sync()) {
        FError = FFile.LastError();
        FErrno = FFile.LastErrno();
        FFile.Abort();
        return false;
    }
    FFinished = true;
    return true;
}

bool TStoreWriter::Commit() {
    if (!Finish())
        return false;
    // Cleared before the rename, so a second Commit or a later Release fails instead of acting on
    // a file already dealt with.
    FFinished = false;
    if (!FFile.Commit()) {
        FError = FFile.LastError();
        FErrno = FFile.LastErrno();
        FFile.Abort();
        return false;
    }
    return true;
}

std::filesystem::path TStoreWriter::Release() {
    if (!Finish())
        return {};
    FFinished = false;
    std::filesystem::path temp = FFile.Release();
    if (temp.empty()) {
        FError = FFile.LastError();
        FErrno = FFile.LastErrno();
    }
    return temp;
}

} // namespace jdx
