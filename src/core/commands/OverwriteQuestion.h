#pragma once
// The one question before a file the user named is replaced. Every command that writes
// such a file asks it through the workspace's prompt before it writes anything, so the
// window and the command line answer the same input the same way; a file that does not
// exist yet is written without a question.
#include "core/commands/CommandResult.h"

#include <filesystem>
#include <string>

namespace jdx {

std::string OverwriteQuestion(const std::filesystem::path& file);

// True when the file does not exist or the user agreed to replace it (No is preselected).
bool MayReplace(IUserPrompt& prompt, const std::filesystem::path& file);

// What a command answers when the user kept the file: nothing was written.
TCommandResult FileKept(const std::filesystem::path& file);

} // namespace jdx
