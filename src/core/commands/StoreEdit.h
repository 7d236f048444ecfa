#pragma once
// Edits of single records of the working store made from the ticket list: replacing a
// ticket by the tickets of a compound, deleting a range of records, appending tickets.
// Each rewrites the store as a whole through the atomic store writer and answers -1 when
// that failed (the store is then unchanged).
#include "core/commands/CommandResult.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class TStoreEdit {
public:
    explicit TStoreEdit(std::filesystem::path store) : FStore(std::move(store)) {}

    // Expands compound into tickets of the numbers count of record (1-based); the last of
    // them takes the record's place, the others go to the end. The count of tickets
    // expanded, 0 (store unchanged) when the compound yields none or the record is missing.
    int64_t Replace(int record, const std::string& compound);
    // Removes records first..last (1-based, inclusive); the count removed.
    int64_t Delete(int first, int last);
    // Appends the tickets of k numbers of compound; the count appended.
    int64_t Append(const std::string& compound, int k);

    // The tickets of k numbers of a compound text.
    static std::vector<std::string> Expand(const std::string& compound, int k);

private:
    bool Load(std::vector<std::string>& records) const;
    bool Save(const std::vector<std::string>& records) const;

    std::filesystem::path FStore;
};

class TWorkspace;

// The record edits of the ticket list as commands ("修改", "删除", "添加"): the edit
// under the writer lock with its undo step; a compound that yields no ticket is refused.
class TRecordEditCommand {
public:
    enum TKind { Replace, Delete, Append };
    TKind Kind = Replace;
    int Record = 0; // Replace: the record; Delete: the first
    int Last = 0;   // Delete: the last record
    int K = 0;      // Append: the numbers count of a ticket
    std::string Compound;

    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
