#pragma once
// Shared operations every subsystem calls: help pages, whole-file text, and a few string
// and array helpers. The message boxes, the program-folder paths and the opening of pages
// belong to the session (ShellSession.h).
#include "core/shell/UserPrompt.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TShareFunc {
public:
    // The page of a help topic in helpFolder; topics below 100 open the index.
    static std::filesystem::path HelpPage(const std::filesystem::path& helpFolder, int topic);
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
