#pragma once
// Operations on ticket store files: counts, pages, whole-store reading and writing, and the
// edits that rewrite a store (sort, shuffle, clear). Ticket-form dependent operations live
// in TLtcResult.
//
// Every rewrite goes through TStoreWriter (temporary file + rename); every reader treats a
// missing store as empty and answers false for a damaged one.
#include "core/tickets/StoreFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class IUserPrompt;

class TChipResult {
public:
    virtual ~TChipResult() = default;

    // Header fields; 0 when the file is missing or damaged.
    static int32_t TicketCountOf(const std::filesystem::path& file);
    static int32_t RecordCountOf(const std::filesystem::path& file);
    static int32_t PageCountOf(const std::filesystem::path& file);

    // Page (1-based) as the ticket list shows it: " N=ticket" lines. A missing file or a page
    // beyond the last gives an empty list; false only for a damaged store.
    static bool ReadPage(std::vector<std::string>& list, const std::filesystem::path& file,
                         int page);
    // The store exists; when not, warnTo (when given) shows StoreEmptyText.
    static bool StoreExists(const std::filesystem::path& file, IUserPrompt* warnTo = nullptr);

    // Appends every record text (trimmed), each preceded by "N=" when numbered. A missing
    // store adds nothing and succeeds; false for a damaged one.
    static bool ReadStore(const std::filesystem::path& file, std::vector<std::string>& list,
                          bool numbered);
    // Replaces file with a store of the lines (trimmed); the record length fits the longest
    // line. false (file untouched) when lines is empty or writing fails (its errno in
    // errorNumber).
    static bool WriteStore(const std::filesystem::path& file, const std::vector<std::string>& lines,
                           int* errorNumber = nullptr);

    // Record texts sorted ascending as strings. A failed write leaves the store as it was
    // and its errno in errorNumber (0 when the store could not be read).
    static bool SortStore(const std::filesystem::path& file, int* errorNumber = nullptr);
    // Exchanges every entry i with a random r in 0..count-2 (r != i); seeded from the clock
    // unless a seed is given. errorNumber as for SortStore.
    static bool ShuffleStore(const std::filesystem::path& file, uint64_t seed = 0,
                             int* errorNumber = nullptr);
    // Counts 0, other header fields kept; a missing store becomes an empty one.
    // errorNumber, when given, takes the errno of a failed write.
    static bool ClearStore(const std::filesystem::path& file, int* errorNumber = nullptr);

    // Copies a store file through a temporary file, after checking it is a sound store.
    // errorNumber, when given, takes the errno of a failed write.
    static bool CopyStore(const std::filesystem::path& source, const std::filesystem::path& target,
                          int* errorNumber = nullptr);
};

} // namespace jdx
