#include "core/shell/ExtIniFile.h"

#include "core/shell/WriteFailure.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/Gbk.h"
#include "core/shell/TextUtil.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace jdx {
namespace {

// The "=" must follow the key directly: "Port" matches "Port=80" but neither "PortMax=80" nor
// "Port =80". The size test comes first so that the index stays inside the line.
bool IsKeyLine(const std::string& line, const std::string& key) {
    return line.size() > key.size() && line[key.size()] == '=' && StartsWith(line, key);
}

std::vector<std::string> SplitFileLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    std::string_view line;
    while (NextLine(text, pos, line))
        lines.emplace_back(line);
    return lines;
}

} // namespace

TExtIniFile::TExtIniFile(std::filesystem::path fileName) : FFileName(std::move(fileName)) {
    std::ifstream in(FFileName, std::ios::binary);
    // A file that can't be opened leaves no lines, so reads give their defaults and the first
    // write starts the contents.
    if (!in)
        return;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FLines = SplitFileLines(DecodeFileText(bytes));
}

// The caller must hold FLock. The header must be the whole line, compared without regard to ASCII
// case. For "[A]", "x=1", "", "y=2" the result is Header 0 and End 2, so y is not found.
TExtIniFile::TBody TExtIniFile::FindBody(const std::string& section) const {
    TBody body;
    const std::string header = "[" + UpperAscii(section) + "]";
    const int count = static_cast<int>(FLines.size());
    for (int i = 0; i < count; ++i) {
        if (UpperAscii(FLines[i]) == header) {
            body.Header = i;
            break;
        }
    }
    if (body.Header < 0)
        return body;
    int i = body.Header + 1;
    while (i < count && !FLines[i].empty() && FLines[i][0] != '[')
        ++i;
    body.End = i;
    return body;
}

int TExtIniFile::FindKey(const TBody& body, const std::string& key) const {
    if (body.Header < 0)
        return -1;
    // Of duplicate keys the first one counts, for reading, writing and deleting alike.
    for (int i = body.Header + 1; i < body.End; ++i)
        if (IsKeyLine(FLines[i], key))
            return i;
    return -1;
}

std::string TExtIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
    std::shared_lock lock(FLock);
    int i = FindKey(FindBody(section), key);
    // The value is everything after "=", blanks included: "x= 1" gives " 1".
    return i < 0 ? def : FLines[i].substr(key.size() + 1);
}

int TExtIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    int value = 0;
    return ParseInt(ReadString(section, key, ""), value) ? value : def;
}

bool TExtIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // The default "A" is neither "1" nor "0", so an absent key falls through to def, as does any
    // other text.
    std::string text = Trim(ReadString(section, key, "A"));
    {
        // ReadString has already released its shared lock; this const method needs the exclusive
        // one to store the text.
        std::unique_lock lock(FLock);
        FLastBoolText = text;
    }
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return def;
}

void TExtIniFile::ReadSectionKeys(const std::string& section,
                                  std::vector<std::string>& list) const {
    std::error_code ec;
    // The file must exist on disk: lines held only in memory are not listed before a save.
    if (!std::filesystem::exists(FFileName, ec))
        return;
    std::shared_lock lock(FLock);
    TBody body = FindBody(section);
    if (body.Header < 0)
        return;
    // Names are appended to what list already holds. A line without "=" is added whole, since find
    // then gives npos.
    for (int i = body.Header + 1; i < body.End; ++i)
        list.push_back(FLines[i].substr(0, FLines[i].find('=')));
}

void TExtIniFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    {
        std::unique_lock lock(FLock);
        const std::string keyLine = key + "=" + value;
        TBody body = FindBody(section);
        // An absent section is added at the very end, header first, with no blank line before it.
        if (FLines.empty() || body.Header < 0) {
            FLines.push_back("[" + section + "]");
            FLines.push_back(keyLine);
        } else if (body.Header == static_cast<int>(FLines.size()) - 1) {
            FLines.push_back(keyLine);
        } else {
            // The body ends at the first empty or "[" line: a matching key line inside it
            // is replaced, otherwise the line goes in just before that end.
            int at = FindKey(body, key);
            if (at >= 0)
                FLines[at] = keyLine;
            else
                FLines.insert(FLines.begin() + body.End, keyLine);
        }
    }
    Changed();
}

void TExtIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TExtIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    // The blank after the 1 is part of the stored text: ReadBool trims it, ReadString returns it.
    WriteString(section, key, value ? "1 " : "0");
}

void TExtIniFile::DeleteKey(const std::string& section, const std::string& key) {
    {
        std::unique_lock lock(FLock);
        int i = FindKey(FindBody(section), key);
        if (i >= 0)
            FLines.erase(FLines.begin() + i);
    }
    // Runs even when no key was found, so the file may be rewritten unchanged.
    Changed();
}

void TExtIniFile::EraseSection(const std::string& section) {
    {
        std::unique_lock lock(FLock);
        TBody body = FindBody(section);
        if (body.Header >= 0) {
            auto end = FLines.begin() + body.Header + 1;
            // Goes further than FindBody, past empty lines up to the next "[" line: from "[A]",
            // "x=1", "", "y=2", "[B]" only "[B]" remains.
            while (end != FLines.end() && (end->empty() || (*end)[0] != '['))
                ++end;
            FLines.erase(FLines.begin() + body.Header, end);
        }
    }
    Changed();
}

void TExtIniFile::Changed() {
    // The result is not passed on; after a write, a failed save shows only in LastError and
    // FailureText.
    if (AutoSave)
        Save();
}

bool TExtIniFile::SaveTo(const std::filesystem::path& file) {
    std::string text;
    {
        std::shared_lock lock(FLock);
        for (const std::string& line : FLines) {
            text += line;
            text += "\r\n";
        }
    }
    std::string error;
    int errorNumber = 0;
    bool ok = AtomicWriteFile(file, EncodeFileText(text), &error, &errorNumber);
    std::unique_lock lock(FLock);
    FLastError = ok ? std::string() : error;
    FLastErrno = errorNumber;
    return ok;
}

std::string TExtIniFile::FailureText() const {
    std::shared_lock lock(FLock);
    return WriteFailureText(FLastErrno);
}

std::vector<std::string> TExtIniFile::Lines() const {
    std::shared_lock lock(FLock);
    return FLines;
}

void TExtIniFile::SetLines(std::vector<std::string> lines) {
    {
        std::unique_lock lock(FLock);
        FLines = std::move(lines);
    }
    Changed();
}

std::string TExtIniFile::LastBoolText() const {
    std::shared_lock lock(FLock);
    return FLastBoolText;
}

} // namespace jdx
