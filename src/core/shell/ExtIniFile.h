#pragma once
// The settings reader and writer of every INI-style file of the program. Its rules are
// its own: an empty line ends a section, keys are case-sensitive and must start the line,
// only the first section of a name counts, and every change is saved at once.
#include <filesystem>
#include <shared_mutex>
#include <string>
#include <vector>

namespace jdx {

class TExtIniFile {
public:
    explicit TExtIniFile(std::filesystem::path fileName);

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    void ReadSectionKeys(const std::string& section, std::vector<std::string>& list) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);

    // Writes Lines to FileName (atomically); false with LastError set when that fails.
    bool Save() { return SaveTo(FFileName); }
    // The same into another file (FileName stays).
    bool SaveTo(const std::filesystem::path& file);

    const std::filesystem::path& FileName() const { return FFileName; }
    std::vector<std::string> Lines() const;
    void SetLines(std::vector<std::string> lines);
    std::string LastBoolText() const;
    const std::string& LastError() const { return FLastError; }
    // errno of the failed Save, 0 when it did not fail.
    int LastErrno() const { return FLastErrno; }
    // What to tell the user after a failed Save (a full disk by name).
    std::string FailureText() const;

    bool AutoSave = true;

private:
    struct TBody {
        int Header = -1; // index of the header line, -1 when the section is absent
        int End = -1;    // first line after the body
    };
    TBody FindBody(const std::string& section) const;
    int FindKey(const TBody& body, const std::string& key) const;
    void Changed();

    std::filesystem::path FFileName;
    std::vector<std::string> FLines;
    mutable std::shared_mutex FLock;
    mutable std::string FLastBoolText;
    std::string FLastError;
    int FLastErrno = 0;
};

} // namespace jdx
