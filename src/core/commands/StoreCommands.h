#pragma once
// The commands on the ticket store "~CurTZ.ltc" of the result menu: count, page, export
// ("保存投注"), import ("调出投注结果"), append ("追加"), sort, shuffle ("乱序重排"), split
// ("分解复式") and clear ("全部清除"). Each rewriting command holds the home's writer lock
// and takes its undo step only once the store was rewritten.
#include "core/commands/CommandResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jdx {

class TWorkspace;

struct TStoreHeader;

// The refusal of a command that needs the store's tickets: a store that is missing or holds
// no ticket answers empty (by default "投注结果为空"), a damaged one cannot be read; nullopt
// when the store holds tickets, whose header then goes to header when one is given.
std::optional<TCommandResult> RefuseWithoutTickets(const std::filesystem::path& store,
                                                   TMsg empty = TMsg::StoreEmpty,
                                                   TStoreHeader* header = nullptr);

// The ticket count of the store; refused for a damaged store.
class TStoreCountCommand {
public:
    TCommandResult Execute(TWorkspace& workspace) const;
};

// One page of the store as the ticket list shows it.
class TStorePageCommand {
public:
    int Page = 1;
    std::vector<std::string> Lines; // filled by Execute
    TCommandResult Execute(TWorkspace& workspace);
};

// ".txt" as text, anything else as a copy of the store; an existing file is replaced only
// when the user agrees.
class TStoreExportCommand {
public:
    std::filesystem::path File;
    TCommandResult Execute(TWorkspace& workspace) const;
};

class TStoreImportCommand {
public:
    std::filesystem::path File;
    TCommandResult Execute(TWorkspace& workspace) const;
};

class TStoreAppendCommand {
public:
    std::filesystem::path File;
    bool Duplicates = false; // also tickets already in the store
    TCommandResult Execute(TWorkspace& workspace) const;
};

enum class TStoreRewrite { Sort, Shuffle, Split, Clear };

// The rewrites of an existing store in place.
class TStoreRewriteCommand {
public:
    explicit TStoreRewriteCommand(TStoreRewrite operation) : Operation(operation) {}
    TStoreRewrite Operation;
    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
