/*
 * Gives the store tests a scratch folder that removes itself, raw byte access to files, and
 * generators for tickets, stores and headers. Stores are built through TStoreWriter, while Header
 * encodes any field values unchecked, so a test can compare a good file byte for byte or put
 * together a damaged one with WriteBytes.
 */
#pragma once
// Temporary folders and small store fixtures for the ticket store tests.
#include "core/tickets/StoreFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace jdx::test {

class TTempFolder {
public:
    TTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jdx-store-XXXXXX").string();
        // mkdtemp fills in the X characters inside the string's own buffer.
        Path = ::mkdtemp(pattern.data());
    }
    ~TTempFolder() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return Path / name; }
    std::filesystem::path Path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The n-th of a run of distinct seven-number tickets.
inline std::string Ticket(int n) {
    std::string text;
    for (int i = 0; i < 7; ++i) {
        // Position i takes two bits of n and picks one of four values from 1 + 4i, so numbers
        // ascend and tickets are distinct for n below 16384. Ticket(6) is 03 06 09 13 17 21 25.
        int v = 1 + i * 4 + (n >> (i * 2) & 3);
        text += (text.empty() ? "" : " ") + std::string(v < 10 ? "0" : "") + std::to_string(v);
    }
    return text;
}

inline void MakeStore(const std::filesystem::path& file, const std::vector<std::string>& tickets) {
    TStoreWriter writer(file);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(writer.Open());
    for (const std::string& t : tickets)
        ASSERT_TRUE(writer.WriteRecord(t));
    ASSERT_TRUE(writer.Commit()) << writer.LastError();
}

inline std::string Header(int32_t tickets, int32_t records, int32_t length, int32_t compounds = 0) {
    TStoreHeader h;
    h.TicketCount = tickets;
    h.RecordCount = records;
    h.RecordLength = length;
    h.CompoundRecords = compounds;
    auto bytes = h.Encode();
    return std::string(bytes.data(), bytes.size());
}

} // namespace jdx::test
