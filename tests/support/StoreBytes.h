#pragma once
// Looking into ticket stores by their bytes: whole-file reads and writes, the header
// fields and the records, and building a store from ticket texts.
#include "core/tickets/StoreFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace jdx::testing {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Field index (0-based, 32-bit little-endian) of a store's header.
inline int32_t HeaderField(const std::string& store, int index) {
    int32_t value = 0;
    for (int b = 3; b >= 0; --b)
        value = value * 256 + static_cast<unsigned char>(store[static_cast<size_t>(index * 4 + b)]);
    return value;
}

inline std::vector<std::string> Records(const std::string& store) {
    std::vector<std::string> records;
    if (store.size() < 32)
        return records;
    const auto length = static_cast<size_t>(HeaderField(store, 2));
    for (int i = 0; i < HeaderField(store, 1); ++i)
        records.push_back(store.substr(32 + static_cast<size_t>(i) * length, length));
    return records;
}

// A store holding these records, through the program's own writer.
inline void WriteStoreOf(const std::filesystem::path& file,
                         const std::vector<std::string>& tickets) {
    TStoreWriter writer(file);
    ASSERT_TRUE(writer.Open());
    for (const std::string& t : tickets)
        ASSERT_TRUE(writer.WriteRecord(t));
    ASSERT_TRUE(writer.Commit());
}

// Every ticket of k of the numbers 1..n in lexicographic order, in ticket form; only the
// first limit of them where a test wants part of a large set.
inline std::vector<std::string> AllTicketsOf(int n, int k, size_t limit = SIZE_MAX) {
    std::vector<std::string> out;
    std::vector<int> c(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i)
        c[static_cast<size_t>(i)] = i + 1;
    while (out.size() < limit) {
        std::string text;
        for (int v : c) {
            if (!text.empty())
                text += ' ';
            text += (v < 10 ? "0" : "") + std::to_string(v);
        }
        out.push_back(text);
        int i = k - 1;
        while (i >= 0 && c[static_cast<size_t>(i)] == n - k + i + 1)
            --i;
        if (i < 0)
            break;
        ++c[static_cast<size_t>(i)];
        for (int j = i + 1; j < k; ++j)
            c[static_cast<size_t>(j)] = c[static_cast<size_t>(j - 1)] + 1;
    }
    return out;
}

} // namespace jdx::testing
