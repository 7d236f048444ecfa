#include "core/filters/FilterFactoryBase.h"

#include "core/filters/CommFilter.h"
#include "core/filters/TicketBlock.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"

#include <array>
#include <stdexcept>
#include <type_traits>

namespace jdx {
namespace {

constexpr const char* AdvancedKey = "高级过滤";
constexpr const char* TotalErrKey = "总容错";

// Characters as the family's files count them: GBK takes two bytes for every non-ASCII one.
size_t GbkLength(std::string_view utf8) {
    size_t length = 0;
    for (unsigned char c : utf8) {
        // Only the lead byte of a UTF-8 sequence counts; continuation bytes (10xxxxxx) add
        // nothing. "过滤" has six bytes here and gives 4.
        if (c < 0x80)
            ++length;
        else if ((c & 0xC0) != 0x80)
            length += 2;
    }
    return length;
}

// A filter name from a setting file becomes part of a file name in the data home.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool InsideAppFolder(const TShellSession& session, const std::filesystem::path& file) {
    std::error_code ec;
    const auto folder = std::filesystem::weakly_canonical(session.Home().Home, ec);
    const auto parent = std::filesystem::weakly_canonical(file, ec).parent_path();
    return !ec && !folder.empty() && parent == folder;
}

} // namespace

std::string FilterKey(const std::string& name) {
    std::string key = Trim(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return key;
}

TFilterFactoryBase::TFilterFactoryBase(TSession& session) : FSession(session) {}
TFilterFactoryBase::~TFilterFactoryBase() = default;

void TFilterFactoryBase::Add(std::unique_ptr<TFilter> filter) {
    FFilters.push_back(std::move(filter));
}

TFilter* TFilterFactoryBase::Append(std::unique_ptr<TFilter> filter) {
    FFilters.push_back(std::move(filter));
    // The list holds pointers, so this address stays valid when the vector grows, until Clear or a
    // new load destroys the filter.
    return FFilters.back().get();
}

TFilter* TFilterFactoryBase::Filters(int index) const {
    return index < 0 || index >= Count() ? nullptr : FFilters[static_cast<size_t>(index)].get();
}

void TFilterFactoryBase::Clear() {
    FFilters.clear();
}

TFilter* TFilterFactoryBase::Find(const std::string& name) const {
    // Both sides are folded for the comparison, so filters keep their own spelling; the first
    // match in list order wins.
    const std::string key = FilterKey(name);
    for (const auto& filter : FFilters)
        if (FilterKey(filter->FName) == key)
            return filter.get();
    return nullptr;
}

std::unique_ptr<TFilter> TFilterFactoryBase::Placeholder(const std::string& name) const {
    auto filter = std::make_unique<TFilter>(FSession);
    filter->FName = name;
    return filter;
}

std::unique_ptr<TFilter> TFilterFactoryBase::MakePlugin(const std::string& name,
                                                        const std::filesystem::path&) {
    return Placeholder(name);
}

TFilter* TFilterFactoryBase::FilterByName(const std::string& name) {
    if (TFilter* existing = Find(name))
        return existing;
    return Append(Placeholder(Trim(name)));
}

TFilter* TFilterFactoryBase::FindOrAddPlugin(const std::string& name,
                                             const std::filesystem::path& file) {
    if (TFilter* existing = Find(name))
        return existing;
    return Append(MakePlugin(name, file));
}

void TFilterFactoryBase::SetTotalErr(bool on, int32_t minimum, int32_t maximum) {
    FTotalErrOn = on;
    FTotalErrMin = minimum;
    FTotalErrMax = maximum;
}

void TFilterFactoryBase::GetTotalErr(bool& on, int32_t& minimum, int32_t& maximum) const {
    on = FTotalErrOn;
    minimum = FTotalErrMin;
    maximum = FTotalErrMax;
}

std::string TFilterFactoryBase::ResolveCondition(const std::string& text) const {
    const size_t at = text.find(".mod");
    if (at == std::string::npos || at == 0)
        return text;
    std::filesystem::path file(text);
    if (file.is_relative())
        file = FSession.AppPath(text);
    std::error_code ec;
    if (!InsideAppFolder(FSession, file) || !std::filesystem::is_regular_file(file, ec))
        return {};
    return TShareFunc::ReadTextFile(file);
}

std::string TFilterFactoryBase::StoreCondition(const std::string& text,
                                               const std::string& filterName) const {
    if (GbkLength(text) <= MaxInlineCondition || !IsPlainFileName(filterName))
        return text;
    const std::filesystem::path file = FSession.AppPath("~" + filterName + ".mod");
    return TShareFunc::WriteTextFile(file, text) ? file.string() : text;
}

bool TFilterFactoryBase::PrepareAll() {
    FailedFilter.clear();
    for (const auto& filter : FFilters) {
        filter->FCondition = ResolveCondition(filter->FCondition);
        if (filter->ResetAndPrepare())
            continue;
        if (FSession.Prompt().Ask(filter->FName + " 过滤条件设置错误，忽略并继续吗？",
                                  TAskButtons::YesNo, TMsgButton::Yes) != TMsgButton::Yes) {
            FailedFilter = filter->FName;
            return false;
        }
    }
    return true;
}

std::vector<int> TFilterFactoryBase::PrepareEach() {
    const auto prepared = [this](TFilter& filter) {
        filter.FCondition = ResolveCondition(filter.FCondition);
        try {
            return filter.ResetAndPrepare();
        } catch (const std::exception&) {
            return false; // a name no class serves has nothing to prepare
        }
    };
    std::vector<int> failed;
    for (int i = 0; i < Count(); ++i)
        if (!prepared(*FFilters[static_cast<size_t>(i)]))
            failed.push_back(i);
    return failed;
}

bool TFilterFactoryBase::IsKilled(std::string_view ticket) const {
    int64_t sum = 0;
    for (const auto& filter : FFilters) {
        const int verdict = filter->Verdict(ticket);
        sum += verdict;
        // The maximum can be tested after each filter, but the minimum only once all have added to
        // the sum. With a window of 1-2, verdicts 1, 1, 1 remove the ticket at the third filter,
        // and 0, 0, 0 remove it at the end.
        if (sum > FTotalErrMax)
            return true;
        if (verdict > 0 && !filter->FInTotalErr)
            return true;
    }
    return sum < FTotalErrMin;
}

void TFilterFactoryBase::Judge(const TTicketBlock& block, bool* killed) const {
    Judge(block, {TTicketBlock::Everyone.data(), static_cast<size_t>(block.Count())}, killed);
}

void TFilterFactoryBase::Judge(const TTicketBlock& block, std::span<const uint8_t> asked,
                               bool* killed) const {
    constexpr size_t Capacity = TTicketBlock::Capacity;
    std::array<uint8_t, Capacity> open; // the tickets no filter has decided yet
    std::array<int64_t, Capacity> sums;
    std::array<int, Capacity> verdicts;
    size_t count = asked.size();
    // Locals: the byte stores below could alias members as far as the compiler knows.
    const int64_t totalMax = FTotalErrMax;
    const int64_t totalMin = FTotalErrMin;
    // As IsKilled decides after each filter: the first one starts the sums, the undecided
    // stay in open, in order, and after the last one the total window's minimum decides.
    const auto sweep = [&](TFilter& filter, auto first, auto last) {
        const uint8_t* which = first ? asked.data() : open.data();
        filter.Verdicts(block, {which, count}, verdicts.data());
        const bool inTotal = filter.FInTotalErr;
        size_t still = 0;
        for (size_t k = 0; k < count; ++k) {
            const uint8_t i = which[k];
            const int verdict = verdicts[i];
            const int64_t sum = first ? verdict : sums[i] + verdict;
            const bool decided = sum > totalMax || (verdict > 0 && !inTotal);
            if constexpr (decltype(last)::value) {
                killed[i] = decided || sum < totalMin;
            } else {
                killed[i] = decided;
                sums[i] = sum;
                open[still] = i;
                still += !decided;
            }
        }
        count = still;
    };
    const size_t filters = FFilters.size();
    if (filters == 0) {
        for (const uint8_t i : asked)
            killed[i] = 0 < totalMin;
        return;
    }
    if (count == 0)
        return;
    if (filters == 1)
        return sweep(*FFilters.front(), std::true_type{}, std::true_type{});
    sweep(*FFilters.front(), std::true_type{}, std::false_type{});
    for (size_t f = 1; f + 1 < filters && count > 0; ++f)
        sweep(*FFilters[f], std::false_type{}, std::false_type{});
    if (count > 0)
        sweep(*FFilters.back(), std::false_type{}, std::true_type{});
}

// FilterStore uses the parallel stream only when this holds; one filter that says no puts the
// whole run on a single thread.
bool TFilterFactoryBase::ConcurrentSafe() const {
    for (const auto& filter : FFilters)
        if (!filter->ConcurrentSafe())
            return false;
    return true;
}

void TFilterFactoryBase::SaveToIni(TExtIniFile& ini) const {
    // Sections are rewritten as a whole so that filters of an older save do not come back.
    ini.EraseSection(FilterSection);
    ini.EraseSection(ErrSection);
    std::string tolerated;
    for (const auto& filter : FFilters) {
        ini.WriteString(FilterSection, filter->FName, ToOneLine(filter->FCondition));
        if (filter->FName == CommFilterName) {
            const auto* comm = dynamic_cast<const TCommFilterBase*>(filter.get());
            // A filter of this name that is no TCommFilterBase, such as a placeholder, gets an
            // empty entry.
            ini.WriteString(ErrSection, CommFilterName, comm ? comm->FMayFail : std::string());
        } else if (filter->FInTotalErr) {
            tolerated += filter->FName + "|";
        }
    }
    ini.WriteString(ErrSection, AdvancedKey, tolerated);
    ini.WriteString(ErrSection, TotalErrKey,
                    std::string(FTotalErrOn ? "Y|" : "N|") + std::to_string(FTotalErrMin) + "-" +
                        std::to_string(FTotalErrMax));
}

bool TFilterFactoryBase::SaveToFile(const std::filesystem::path& path) const {
    TExtIniFile ini(path);
    ini.AutoSave = false;
    SaveToIni(ini);
    return ini.Save();
}

void TFilterFactoryBase::LoadFromIni(const TExtIniFile& ini, bool readOnly) {
    Clear();
    const std::string tolerated = ini.ReadString(ErrSection, AdvancedKey, "");
    const std::string total = ini.ReadString(ErrSection, TotalErrKey, "");
    std::vector<std::string> keys;
    ini.ReadSectionKeys(FilterSection, keys);
    // Every name is closed by "|"; what follows the last "|" is no name.
    std::vector<std::string> toleratedNames = Split(tolerated, '|');
    if (!toleratedNames.empty())
        toleratedNames.pop_back();
    for (const std::string& key : keys) {
        std::string value = FromOneLine(ini.ReadString(FilterSection, key, ""));
        if (StoreLongConditions && !readOnly)
            value = StoreCondition(value, key);
        // Keys that differ only in ASCII case or outer blanks can reach the same filter; the later
        // condition then replaces the earlier one.
        TFilter* filter = FilterByName(key);
        filter->FCondition = value;
        if (filter->FName != CommFilterName) {
            // The names are compared exactly here, without the folding of Find, and with the
            // filter's own name instead of the key.
            filter->FInTotalErr = std::find(toleratedNames.begin(), toleratedNames.end(),
                                            filter->FName) != toleratedNames.end();
        } else if (auto* comm = dynamic_cast<TCommFilterBase*>(filter)) {
            comm->FMayFail = ini.ReadString(ErrSection, CommFilterName, "");
        }
    }
    FTotalErrOn = false;
    // IsKilled and Judge read the bounds without looking at FTotalErrOn, so a window that is off
    // must have 0 and 0: any sum above 0 then removes the ticket.
    FTotalErrMin = 0;
    FTotalErrMax = 0;
    if (total.empty() || total[0] != 'Y')
        return;
    FTotalErrOn = true;
    const size_t dash = total.find('-');
    int low = 0;
    int high = 0;
    const std::string_view text(total);
    // For "Y|1-3" the dash is at 3, which gives "1" and "3". The test for dash < 2 comes first
    // because dash - 2 would wrap around. Both bounds are parsed before either is stored, so a
    // throw leaves them at 0 with the window on.
    if (dash == std::string::npos || dash < 2 || !ParseInt(text.substr(2, dash - 2), low) ||
        !ParseInt(text.substr(dash + 1, 100), high))
        throw std::runtime_error("\"" + total + "\" is not a valid integer range");
    FTotalErrMin = low;
    FTotalErrMax = high;
}

void TFilterFactoryBase::LoadFromFile(const std::filesystem::path& path, bool readOnly) {
    LoadFromIni(TExtIniFile(path), readOnly);
}

} // namespace jdx
