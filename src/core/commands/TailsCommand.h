#pragma once
// "投注结果尾数": the distinct last-digit strings of the store's tickets, in store order,
// written to a text file one a line.
#include "core/commands/CommandResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class IProgress;
class TWorkspace;

// The tails of the store's tickets; false when cancelled or unreadable.
bool TailStrings(const std::filesystem::path& store, std::vector<std::string>& tails,
                 IProgress& progress);

class TTailsCommand {
public:
    std::filesystem::path File;
    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
