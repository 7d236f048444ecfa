/*
 * Gives locked, positioned access to one store file through raw descriptors. Reads and writes go
 * through the write descriptor, which is the store itself until ClearStream redirects it to a
 * temporary file. Close then writes the header and, after a rebuild, renames the temporary file
 * over the store. The derived stream loads tickets in chunks and appends ticket texts as records
 * of fixed length.
 */
#include "core/tickets/ChipStream.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/TempFiles.h"
#include "core/tickets/LtcResult.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace jdx {
namespace {

// errno must still hold the failed call's value on entry, so nothing that could change it may run
// in between.
[[noreturn]] void ThrowFileError(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + ": " + file.string());
}

} // namespace

TChipStreamBase::TChipStreamBase(const std::filesystem::path& fileName) : FFileName(fileName) {
    bool created = false;
    FFd = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC);
    if (FFd < 0 && errno == ENOENT) {
        // O_EXCL makes created reliable: if another process creates the file between the two
        // opens, this one fails and throws.
        FFd = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = true;
    }
    if (FFd < 0)
        ThrowFileError("cannot open", fileName);
    // LOCK_NB makes a second opener fail at once instead of waiting.
    if (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno before the exception is built from it.
        int error = errno;
        ::close(FFd);
        FFd = -1;
        errno = error;
        ThrowFileError("file is in use", fileName);
    }
    FWriteFd = FFd;
    // A new or zero-length file gets a header at once; any other file must already be a sound
    // store.
    if (created || FileSize() == 0) {
        WriteHeader();
        return;
    }
    // The destructor does not run for a constructor that throws, so the descriptor is closed here.
    if (InspectStore(fileName, &FHeader) != TStoreState::Ok) {
        ::close(FFd);
        FFd = FWriteFd = -1;
        throw std::runtime_error(StoreDamagedText);
    }
}

// A rebuild cut short by an exception drops its temporary file. Otherwise Close runs, and its
// exceptions are swallowed because one leaving a destructor would end the program.
TChipStreamBase::~TChipStreamBase() {
    // Unwinding from a failed rebuild: the old store stays as it was.
    if (std::uncaught_exceptions() > 0 && !FTempName.empty()) {
        ::close(FWriteFd);
        ::unlink(FTempName.c_str());
        ::close(FFd);
        FFd = FWriteFd = -1;
        return;
    }
    try {
        Close();
    } catch (const std::exception&) {
        // Nothing sensible is left to do in a destructor; the temporary file is abandoned.
    }
}

// During a rebuild this is the size of the temporary file, not of the old store.
int64_t TChipStreamBase::FileSize() const {
    struct stat st {};
    if (::fstat(FWriteFd, &st) != 0)
        ThrowFileError("cannot read", FFileName);
    return st.st_size;
}

void TChipStreamBase::ReadAt(int64_t offset, char* out, size_t size) const {
    while (size > 0) {
        ssize_t n = ::pread(FWriteFd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // The end of the file counts as an error too, since the caller asked for exactly size
        // bytes.
        if (n <= 0)
            ThrowFileError("cannot read", FFileName);
        out += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

// FPosition advances with every partial write, so the next round continues where the last one
// stopped.
void TChipStreamBase::WriteCurrent(const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::pwrite(FWriteFd, data, size, static_cast<off_t>(FPosition));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowFileError("cannot write", FFileName);
        data += n;
        size -= static_cast<size_t>(n);
        FPosition += n;
    }
}

void TChipStreamBase::SeekRecord(int64_t i) {
    // i equal to the record count is allowed: it is the place just after the last record, where
    // appending starts.
    if (i < 0 || i > FHeader.RecordCount)
        throw std::out_of_range(RecordRangeText);
    FPosition = StoreHeaderSize + i * FHeader.RecordLength;
}

void TChipStreamBase::WriteHeader() {
    auto bytes = FHeader.Encode();
    // The position is put back afterwards, so a header update does not disturb a sequence of
    // record writes.
    int64_t keep = FPosition;
    FPosition = 0;
    WriteCurrent(bytes.data(), bytes.size());
    FPosition = keep;
}

// An incomplete record at the end is not counted: 50 bytes after the header at length 20 give 2.
// The new count reaches the file only with the next WriteHeader.
int64_t TChipStreamBase::RecountRecords() {
    int64_t size = FileSize();
    int64_t count = FHeader.RecordLength > 0 && size > StoreHeaderSize
                        ? (size - StoreHeaderSize) / FHeader.RecordLength
                        : 0;
    FHeader.RecordCount = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
    return FHeader.RecordCount;
}

void TChipStreamBase::ClearStream() {
    // The new content goes to a temporary file that replaces the store on Close.
    if (FTempName.empty()) {
        std::string pattern = TempFilePattern(FFileName);
        // mkostemp fills the chosen name into pattern, which is why it is stored only afterwards.
        int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            ThrowFileError("cannot create temporary file for", FFileName);
        struct stat st {};
        // mkostemp creates the file for its owner only; without the copied mode the rename would
        // change the store's permissions.
        if (::fstat(FFd, &st) == 0)
            ::fchmod(fd, st.st_mode & 07777);
        FTempName = pattern;
        FWriteFd = fd;
    } else if (::ftruncate(FWriteFd, 0) != 0) {
        // A second call during the same rebuild empties the existing temporary file and starts
        // over.
        ThrowFileError("cannot write", FFileName);
    }
    FHeader.TicketCount = 0;
    FHeader.RecordCount = 0;
    FHeader.CompoundRecords = 0;
    WriteHeader();
    FPosition = StoreHeaderSize;
}

void TChipStreamBase::Close() {
    // Makes a repeated Close harmless, including the one from the destructor.
    if (FFd < 0)
        return;
    WriteHeader();
    if (!FTempName.empty()) {
        // The data must be on disk before the rename, or a crash could leave the store's name on
        // incomplete content.
        if (::fsync(FWriteFd) != 0)
            ThrowFileError("cannot write", FFileName);
        ::close(FWriteFd);
        std::string error;
        std::filesystem::path temp = FTempName;
        // Cleared before the rename so that no later path uses the closed descriptor or the old
        // temporary name. The lock on FFd is held until the rename is over.
        FTempName.clear();
        FWriteFd = FFd;
        if (!DurableRename(temp, FFileName, &error)) {
            ::unlink(temp.c_str());
            ::close(FFd);
            FFd = FWriteFd = -1;
            throw std::runtime_error(error);
        }
    }
    ::close(FFd);
    FFd = FWriteFd = -1;
}

TChipStream::TChipStream(const std::filesystem::path& fileName) : TChipStreamBase(fileName) {
    // A store with neither length nor records gets a non-zero length to start with.
    if (FHeader.RecordLength == 0 && FHeader.RecordCount == 0)
        FHeader.RecordLength = 4;
}

void TLtcChipStream::ReadAllTickets(TArrBinChipF& out) {
    out.clear();
    const int64_t length = FHeader.RecordLength;
    if (length <= 0)
        return;
    // The smaller of the header's count and what the file can hold, so a count that is too high
    // does not read past the end.
    int64_t count = std::min<int64_t>(FHeader.RecordCount,
                                      std::max<int64_t>(0, FileSize() - StoreHeaderSize) / length);
    out.reserve(static_cast<size_t>(count));
    std::string chunk;
    // Chunks hold whole records, so no ticket is split: length 20 gives 13107 records per read.
    // The minimum of 1 covers records longer than a chunk.
    const int64_t perChunk = std::max<int64_t>(1, (256 * 1024) / length);
    for (int64_t i = 0; i < count; i += perChunk) {
        int64_t n = std::min(perChunk, count - i);
        chunk.resize(static_cast<size_t>(n * length));
        ReadAt(StoreHeaderSize + i * length, chunk.data(), chunk.size());
        for (int64_t r = 0; r < n; ++r)
            out.push_back(TLtcResult::TextToNumbers(std::string_view(chunk).substr(
                static_cast<size_t>(r * length), static_cast<size_t>(length))));
    }
}

// Writes at the current position and leaves the header's record count alone; RecountRecords can
// derive it from the file size.
void TLtcChipStream::AppendTicketText(std::string_view text) {
    // An empty stream takes its record length from the first ticket.
    if (FPosition == StoreHeaderSize && FileSize() <= StoreHeaderSize && !text.empty() &&
        text.size() <= static_cast<size_t>(MaxRecordLength))
        FHeader.RecordLength = static_cast<int32_t>(text.size());
    const auto length = static_cast<size_t>(FHeader.RecordLength);
    if (text.size() > length)
        throw std::length_error("ticket text longer than the store's record length");
    std::string record(text);
    // Shorter tickets are padded with blanks: at length 8, "01 02" gets three.
    record.resize(length, ' ');
    WriteCurrent(record.data(), record.size());
}

// The table covers every uint8_t value, so no bounds check is needed. Repeats in a count each
// time: 3, 3 against 3 gives 2.
int TLtcChipStream::CommonNumbers(const TByteArrayChip& a, const TByteArrayChip& b) {
    std::array<bool, 256> inB{};
    for (uint8_t n : b)
        inB[n] = true;
    int common = 0;
    for (uint8_t n : a)
        common += inB[n] ? 1 : 0;
    return common;
}

} // namespace jdx
