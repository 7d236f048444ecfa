#pragma once
// The parser's own texts in the program's language: the labels of the help output, the
// messages of a wrong command line, and the usage errors a command finds after parsing
// (a page or an issue out of reach), all answered with exit status 2.
#include <CLI/CLI.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace jdx::cli {

inline constexpr int UsageExitStatus = 2;

// A formatter with Chinese labels; option and command names stay as they are.
std::shared_ptr<CLI::Formatter> ChineseFormatter();

// Applies the Chinese labels, option group and help flag to the application before any
// command is added (commands inherit them).
void UseChineseTexts(CLI::App& app);

// A command under parent, listed in the help's group of commands.
CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& help);

// The Chinese message of a parse error; app is the command where parsing stopped.
std::string ParseErrorText(const CLI::ParseError& error, const CLI::App& app);

// A usage error's message with the command's usage line and where to find its help.
std::string UsageErrorText(const std::string& message, const CLI::App& app);

// The usage line of a command with its full name ("用法: jdx-cli store page N").
std::string UsageLine(const CLI::App& app);

// The check of an issue argument: digits only ("2026152"); anything else is wrong usage.
CLI::Validator IssueArgument();

// The check of a whole number from low to high; what names the value in the message
// ("缩水级别“4”不在 1 到 3 之间").
CLI::Validator NumberArgument(const std::string& what, int low, int high);

// Thrown by a command whose arguments parse but cannot be right (page 9999 of a store of
// three pages); main prints the message with the command's usage and exits with 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace jdx::cli
