#include "core/tickets/ChipResult.h"

#include "core/shell/UserPrompt.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace jdx {
namespace {

// The records of a store in one flat block, for the edits that reorder them. The size is
// bounded by the file size the header was checked against.
struct TFlatStore {
    // Header.RecordLength is what cuts Bytes into records, so the two must come from the same
    // store.
    TStoreHeader Header;
    std::string Bytes;

    // The view points into Bytes and is valid only while Bytes stays unchanged.
    std::string_view Record(size_t i) const {
        const auto length = static_cast<size_t>(Header.RecordLength);
        return std::string_view(Bytes).substr(i * length, length);
    }
};

bool LoadFlat(const std::filesystem::path& file, TFlatStore& flat) {
    TStoreReader reader;
    if (reader.Open(file) != TStoreState::Ok)
        return false;
    flat.Header = reader.Header();
    flat.Bytes.clear();
    // The lower bound of 0 keeps a negative length from turning into a huge size in the cast.
    flat.Bytes.reserve(static_cast<size_t>(reader.RecordCount()) *
                       static_cast<size_t>(std::max(reader.RecordLength(), 0)));
    std::string_view record;
    while (reader.Next(record))
        flat.Bytes.append(record);
    // Next ends the loop both at the last record and on a read error; only Failed tells them
    // apart.
    return !reader.Failed();
}

// Writes the records in the given order, keeping the header fields other than the counts.
bool WriteOrdered(const std::filesystem::path& file, const TFlatStore& flat,
                  const std::vector<uint32_t>& order, int* errorNumber) {
    TStoreWriter writer(file, flat.Header.RecordLength);
    writer.Header() = flat.Header;
    bool ok = writer.Open();
    // Once a step fails, ok stops the remaining writes and the commit.
    for (size_t i = 0; ok && i < order.size(); ++i)
        ok = writer.WriteRecord(flat.Record(order[i]));
    ok = ok && writer.Commit();
    // errorNumber is set only when a write failed, so a caller that wants to recognise other
    // failures must preset it.
    if (!ok && errorNumber)
        *errorNumber = writer.LastErrno();
    return ok;
}

// Edits move these 4-byte indexes instead of whole records.
std::vector<uint32_t> Identity(size_t count) {
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = static_cast<uint32_t>(i);
    return order;
}

} // namespace

int32_t TChipResult::TicketCountOf(const std::filesystem::path& file) {
    TStoreHeader header;
    return InspectStore(file, &header) == TStoreState::Ok ? header.TicketCount : 0;
}

int32_t TChipResult::RecordCountOf(const std::filesystem::path& file) {
    TStoreHeader header;
    return InspectStore(file, &header) == TStoreState::Ok ? header.RecordCount : 0;
}

int32_t TChipResult::PageCountOf(const std::filesystem::path& file) {
    int32_t records = RecordCountOf(file);
    // Rounds up by testing the remainder: one record past a full page adds a page, and 0 records
    // give 0 pages.
    return records / StorePageSize + (records % StorePageSize != 0 ? 1 : 0);
}

bool TChipResult::ReadPage(std::vector<std::string>& list, const std::filesystem::path& file,
                           int page) {
    list.clear();
    TStoreReader reader;
    TStoreState state = reader.Open(file);
    if (state != TStoreState::Ok)
        return state == TStoreState::Missing;
    if (page < 1 || !reader.Seek(int64_t{page - 1} * StorePageSize))
        return true;
    std::string_view record;
    for (int i = 0; i < StorePageSize && reader.Next(record); ++i) {
        std::string line = " " + std::to_string(reader.Position()) + "=";
        line += TrimRecord(record);
        list.push_back(std::move(line));
    }
    while (!list.empty() && list.back().size() <= 3)
        list.pop_back();
    return !reader.Failed();
}

bool TChipResult::StoreExists(const std::filesystem::path& file, IUserPrompt* warnTo) {
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    if (!exists && warnTo)
        warnTo->ShowWarning(StoreEmptyText);
    return exists;
}

bool TChipResult::ReadStore(const std::filesystem::path& file, std::vector<std::string>& list,
                            bool numbered) {
    TStoreReader reader;
    TStoreState state = reader.Open(file);
    if (state != TStoreState::Ok)
        return state == TStoreState::Missing;
    list.reserve(list.size() + static_cast<size_t>(reader.RecordCount()));
    std::string_view record;
    while (reader.Next(record)) {
        std::string line = numbered ? std::to_string(reader.Position()) + "=" : std::string();
        line += TrimRecord(record);
        list.push_back(std::move(line));
    }
    return !reader.Failed();
}

bool TChipResult::WriteStore(const std::filesystem::path& file,
                             const std::vector<std::string>& lines, int* errorNumber) {
    if (lines.empty())
        return false;
    size_t length = 0;
    for (const std::string& line : lines)
        length = std::max(length, TrimRecord(line).size());
    if (length == 0 || length > static_cast<size_t>(MaxRecordLength))
        return false;
    TStoreWriter writer(file, static_cast<int>(length));
    bool ok = writer.Open();
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok = writer.WriteRecord(lines[i]);
    ok = ok && writer.Commit();
    if (!ok && errorNumber)
        *errorNumber = writer.LastErrno();
    return ok;
}

bool TChipResult::SortStore(const std::filesystem::path& file, int* errorNumber) {
    TFlatStore flat;
    if (!LoadFlat(file, flat))
        return false;
    // Records are blank padded, so comparing whole records orders them as their texts.
    std::vector<uint32_t> order = Identity(static_cast<size_t>(flat.Header.RecordCount));
    std::sort(order.begin(), order.end(),
              [&flat](uint32_t a, uint32_t b) { return flat.Record(a) < flat.Record(b); });
    return WriteOrdered(file, flat, order, errorNumber);
}

bool TChipResult::ShuffleStore(const std::filesystem::path& file, uint64_t seed, int* errorNumber) {
    TFlatStore flat;
    if (!LoadFlat(file, flat))
        return false;
    const size_t count = static_cast<size_t>(flat.Header.RecordCount);
    std::vector<uint32_t> order = Identity(count);
    if (count >= 2) {
        std::mt19937_64 random(
            seed != 0 ? seed
                      : static_cast<uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count()));
        // The partner is drawn from 0..count-2: the last entry moves only when another one
        // picks it. This is the system's established shuffle and is kept as it is.
        std::uniform_int_distribution<size_t> pick(0, count - 2);
        for (size_t i = 0; i < count; ++i) {
            size_t r = pick(random);
            if (r != i)
                std::swap(order[i], order[r]);
        }
    }
    return WriteOrdered(file, flat, order, errorNumber);
}

bool TChipResult::ClearStore(const std::filesystem::path& file, int* errorNumber) {
    TStoreHeader header;
    if (InspectStore(file, &header) != TStoreState::Ok)
        header = TStoreHeader{};
    header.TicketCount = 0;
    header.RecordCount = 0;
    auto bytes = header.Encode();
    return AtomicWriteFile(file, std::string_view(bytes.data(), bytes.size()), nullptr,
                           errorNumber);
}

bool TChipResult::CopyStore(const std::filesystem::path& source,
                            const std::filesystem::path& target, int* errorNumber) {
    TStoreReader reader;
    if (reader.Open(source) != TStoreState::Ok)
        return false;
    TStoreWriter writer(target, reader.RecordLength());
    writer.Header() = reader.Header();
    const auto failed = [&] {
        if (errorNumber)
            *errorNumber = writer.LastErrno();
        return false;
    };
    if (!writer.Open())
        return failed();
    std::string_view record;
    while (reader.Next(record))
        if (!writer.WriteRecord(record))
            return failed();
    if (reader.Failed())
        return false;
    writer.SetTicketCount(reader.Header().TicketCount);
    return writer.Commit() || failed();
}

} // namespace jdx
