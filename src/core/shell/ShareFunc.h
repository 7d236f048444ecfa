#pragma once
// Shared operations every subsystem calls: the message boxes, program-folder paths,
// opening help and web pages, whole-file text, and a few string and array helpers.
#include "core/shell/UserPrompt.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TShareFunc {
public:
    // Messages go to the prompt the front end installed (a silent scripted one by default).
    static void SetPrompt(IUserPrompt* prompt);
    static IUserPrompt& Prompt();
    static void ShowInfo(const std::string& text);
    static TMsgButton ShowWarning(const std::string& text);
    static TMsgButton Ask(const std::string& text, TAskButtons buttons = TAskButtons::YesNo,
                          TMsgButton defaultButton = TMsgButton::Yes);
    // Shows the warning, then abandons the current command.
    [[noreturn]] static void Refuse(const std::string& text);

    // The program folder is the data home of the active session; "\" in names is a folder
    // separator. The common data folder is the one above WorkDir's "boyuan/JDX".
    static void SetAppFolder(const std::filesystem::path& folder);
    static std::filesystem::path AppFolder();
    static std::filesystem::path AppPath(const std::string& name);
    static std::filesystem::path CommonDataFolder();

    // Opening addresses and files with the desktop's handler (xdg-open by default; the
    // window puts its help window behind it). False when no handler took the address.
    using TUrlOpener = std::function<bool(const std::string& address)>;
    static bool OpenWithDesktop(const std::string& address);
    static void SetUrlOpener(TUrlOpener opener);
    static bool OpenUrl(const std::string& address);
    static std::filesystem::path HelpPage(const std::filesystem::path& helpFolder, int topic);
    static bool OpenHelp(const std::filesystem::path& helpFolder, int topic);
    static void DeleteFilesByMask(const std::filesystem::path& folder, const std::string& mask);

    static std::string ReadTextFile(const std::filesystem::path& name);
    static bool WriteTextFile(const std::filesystem::path& name, const std::string& text);
    static int64_t TextFileLength(const std::filesystem::path& name);

    static int CharPos(char c, std::string_view text);
    static int CharCount(char c, std::string_view text);
    static std::string ReplaceChar(std::string text, char c, char d);
    static std::string TextBefore(std::string_view text, std::string_view sep);
    static std::string TextAfter(std::string_view text, std::string_view sep);
    // Percent-encodes the GBK bytes of a UTF-8 text.
    static std::string UrlEncode(std::string_view text);
    static bool SortedContains(const std::vector<std::string>& list, const std::string& text);
    static int MaxOf(const std::vector<int>& values, int high, int def);
    static int MinOf(const std::vector<int>& values, int high, int def);
    static void SwapTexts(std::string& a, std::string& b);
    // Keyboard filter of decimal entries: whether key may go into an edit holding text.
    static bool NumericKey(std::string_view text, char key);
    static uint64_t CombinationCount(int n, int k);
};

} // namespace jdx
