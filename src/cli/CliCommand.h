#pragma once
// Command groups register themselves here; CliMain parses the global options, prepares the
// data home and runs the chosen command.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace jdx::cli {

struct TCliOptions {
    std::string Home;
    bool Yes = false;
    bool No = false;
    bool Quiet = false;
};

// A command's action: 0 done, 1 refused or failed.
using TCliAction = std::function<int()>;

// Every group adds its subcommands to app and sets, for the one that was chosen, the
// action to run after the data home is ready.
using TCliRegister = std::function<void(CLI::App& app, TCliAction& chosen)>;

struct TCliRegistrar {
    explicit TCliRegistrar(TCliRegister registerGroup);
};

const TCliOptions& Options();

// Output rules: information to stdout, warnings to stderr, "\r\n" as a line break.
void PrintInfo(const std::string& text);
void PrintWarning(const std::string& text);

} // namespace jdx::cli
