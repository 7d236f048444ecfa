#pragma once
// The ordered set of filters one run works with, the total error window across them, and
// the filter-setting sections "过滤" and "容错" of setting and plan files.
#include "core/filters/Filter.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace jdx {

class TExtIniFile;

// The sections of a filter setting, in setting and plan files: the conditions, and the error
// memberships with the total error window.
inline constexpr const char* FilterSection = "过滤";
inline constexpr const char* ErrSection = "容错";

// Conditions longer than this many (GBK) characters live in a "~<name>.mod" file.
inline constexpr int MaxInlineCondition = 2000;

class TFilterFactoryBase {
public:
    // The filters of the registry work on the session, which it passes to each it makes.
    explicit TFilterFactoryBase(TSession& session);
    virtual ~TFilterFactoryBase();
    TFilterFactoryBase(const TFilterFactoryBase&) = delete;
    TFilterFactoryBase& operator=(const TFilterFactoryBase&) = delete;

    TSession& Session() const { return FSession; }
    int Count() const { return static_cast<int>(FFilters.size()); }
    void Add(std::unique_ptr<TFilter> filter);
    // nullptr outside the list.
    TFilter* Filters(int index) const;
    void Clear();
    // The filter of that name (trimmed, ASCII case folded), or nullptr.
    TFilter* Find(const std::string& name) const;

    // The existing filter of that name, or a new one appended. The base knows no classes:
    // it appends the placeholder (of that name), which raises when it is prepared or used.
    virtual TFilter* FilterByName(const std::string& name);
    TFilter* FindOrAddPlugin(const std::string& name, const std::filesystem::path& file);

    void SetTotalErr(bool on, int32_t minimum, int32_t maximum);
    void GetTotalErr(bool& on, int32_t& minimum, int32_t& maximum) const;
    bool TotalErrOn() const { return FTotalErrOn; }
    int32_t TotalErrMin() const { return FTotalErrMin; }
    int32_t TotalErrMax() const { return FTotalErrMax; }

    // A text naming a long-condition file (".mod" after its first character) resolves to the
    // file's content, or to the empty text when it is missing or lies outside the data home.
    std::string ResolveCondition(const std::string& text) const;
    // Texts longer than MaxInlineCondition go to "~<name>.mod" in the data home and are
    // answered as that path; shorter texts, failed writes and names that are not a plain
    // file name are answered unchanged.
    std::string StoreCondition(const std::string& text, const std::string& filterName) const;
    // Off for a registry that only shows a file (a read-only command writes no ".mod").
    bool StoreLongConditions = true;

    // Resolves and prepares every filter; a failure asks the session's prompt whether to go
    // on (No answers false, with the filter's name in FailedFilter).
    bool PrepareAll();
    std::string FailedFilter;
    // Resolves and prepares every filter without asking; answers the indexes of those whose
    // condition could not be prepared (a filter that raises while preparing among them).
    std::vector<int> PrepareEach();
    // Whether the filters, asked in order, remove the ticket. The caller has put its numbers
    // into CurTicket().
    bool IsKilled(std::string_view ticket) const;
    // killed[i] = whether IsKilled holds for ticket i of the block. Each filter is asked
    // about the whole block, for the tickets the filters before it left undecided.
    void Judge(const TTicketBlock& block, bool* killed) const;
    // The same for the tickets of which only (ascending indexes; killed[i] set for those).
    void Judge(const TTicketBlock& block, std::span<const uint8_t> which, bool* killed) const;
    // Every filter may be evaluated from several threads at once.
    bool ConcurrentSafe() const;

    // Writes the sections into the file (other sections stay); false when writing fails.
    bool SaveToFile(const std::filesystem::path& path) const;
    // Throws std::runtime_error when a window that is on has bounds that are not integers
    // (the filters read so far stay). readOnly keeps long conditions inline instead of
    // writing them to their ".mod" files: a command that only shows a file writes nothing.
    void LoadFromFile(const std::filesystem::path& path, bool readOnly = false);
    void SaveToIni(TExtIniFile& ini) const;
    void LoadFromIni(const TExtIniFile& ini, bool readOnly = false);

protected:
    // Appends a filter made here and answers it.
    TFilter* Append(std::unique_ptr<TFilter> filter);
    // The placeholder of names no class serves; it keeps the name it was asked for.
    std::unique_ptr<TFilter> Placeholder(const std::string& name = DefaultFilterName) const;
    virtual std::unique_ptr<TFilter> MakePlugin(const std::string& name,
                                                const std::filesystem::path& file);

    TSession& FSession;
    std::vector<std::unique_ptr<TFilter>> FFilters;
    bool FTotalErrOn = false;
    int32_t FTotalErrMin = 0;
    int32_t FTotalErrMax = 0;
};

// Lookup key of a catalogue name: trimmed, ASCII letters lower-cased.
std::string FilterKey(const std::string& name);

} // namespace jdx
