#pragma once
// The core of the recovery dialog "过滤回收": the tickets the last filter run removed
// ("~FltTZ.ltc"), ticked by the user or by a number query, and put back into the store.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class IUserPrompt;

inline constexpr const char* RecoverNothingTicked = "对不起，请先选择您想回收的投注！";
inline constexpr const char* RecoverDoneText = "本次总计回收投注数：";

class TFltRecover {
public:
    struct TEntry {
        std::string Text;
        bool Ticked = false;
    };

    // Loads every ticket of the removed-ticket store file, unsorted; an absent file gives an
    // empty list. false for a damaged file.
    bool Load(const std::filesystem::path& file);

    const std::vector<TEntry>& Entries() const { return FEntries; }
    int64_t TotalCount() const { return static_cast<int64_t>(FEntries.size()); }
    int64_t SelectedCount() const;

    void SetTicked(size_t index, bool ticked);
    void ClearSelection();
    // Sorts the entries once in text order.
    void Sort();
    // Drops every ticked entry from the list (no file changes).
    void DeleteTicked();
    // Ticks every entry whose numbers all lie among the chosen numbers (ticket form).
    void QuerySelect(std::string_view chosenNumbers);
    // The entries as a text file, one a line.
    bool Save(const std::filesystem::path& file) const;

    // Appends the ticked entries (last to first) to the store and drops them from the list;
    // the count appended. A missing store does nothing (0); nothing ticked warns and
    // answers 0; success shows the count (both through prompt). Throws std::runtime_error
    // when the store cannot be rewritten (it is then unchanged).
    int64_t Recover(const std::filesystem::path& store, IUserPrompt& prompt);

private:
    std::vector<TEntry> FEntries;
};

} // namespace jdx
