#pragma once
// The commands of jdx-cli: one class per command on this base, listed in one table
// (Commands() in Command.cpp). main() builds the table, adds every command to the parser,
// prepares the workspace and runs the command that was chosen.
//
// A command keeps its options as members (Configure binds them), collects its inputs,
// calls the command of the core (src/core/commands) and renders its result; it never
// holds a flow of its own.
#include "core/commands/CommandResult.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jdx {
class TWorkspace;
}

namespace jdx::cli {

struct TCliOptions {
    std::string Home;
    bool Yes = false;
    bool No = false;
    bool Quiet = false;
};

class TCommand {
public:
    // group: the parent command ("store" for "store count"), empty for a top-level one.
    TCommand(std::string group, std::string name, std::string help)
        : Group(std::move(group)), Name(std::move(name)), Help(std::move(help)) {}
    virtual ~TCommand() = default;

    const std::string Group;
    const std::string Name;
    const std::string Help;

    // Adds the command's arguments and options to its sub-command.
    virtual void Configure(CLI::App& /*command*/) {}
    // Reads nothing but the home: such commands write no file of it.
    virtual bool ReadOnly() const { return false; }
    // 0 done, 1 refused or failed.
    virtual int Execute(TWorkspace& workspace) = 0;
};

using TCommandTable = std::vector<std::unique_ptr<TCommand>>;

// Every command of the program, in the order the help lists them.
TCommandTable Commands();

// Output rules: information to stdout, warnings to stderr, "\r\n" as a line break. While
// stdout carries a file ("-" as the file of an export), information goes to stderr too.
enum class TInfoOut { Stdout, Stderr };
void PrintInfo(const std::string& text, TInfoOut out = TInfoOut::Stdout);
void PrintWarning(const std::string& text);

// Shows the result's message on the terminal, then its hint (what would make the command
// work) on a line of its own, and answers the exit status.
int Render(const TCommandResult& result, TInfoOut out = TInfoOut::Stdout);
// Render, and on success print the store's ticket count (what the list shows).
int RenderWithCount(const TCommandResult& result);
// Prints a refusal as a warning: the system's text, then on lines of their own the hint of
// the command's result and what the command line adds for that text (the command that gets
// out of a damaged store, say). Answers 1.
int PrintRefusal(const std::string& text, const std::string& hint = {});

// Every message about a file names it: the system's text stays as it is and this line
// follows it, "文件：PATH", with the reason when the file itself is one (missing, a folder,
// not readable; for a file to write, a missing folder or no right to write). A missing "-"
// is said to be a stream only where a command takes one (see TStreamFile).
enum class TFileUse { Read, Write };
std::string FileLine(const std::filesystem::path& file, TFileUse use = TFileUse::Read);
// The result with line after its message when the command failed (with a message).
TCommandResult AfterMessage(TCommandResult result, const std::string& line);
// The result with FileLine after its message when the command failed on the file.
TCommandResult AboutFile(TCommandResult result, const std::filesystem::path& file,
                         TFileUse use = TFileUse::Read);
// Prints text and FileLine as a warning; answers 1 (refused).
int WarnAboutFile(const std::string& text, const std::filesystem::path& file,
                  TFileUse use = TFileUse::Read);

} // namespace jdx::cli
