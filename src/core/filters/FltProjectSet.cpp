#include "core/filters/FltProjectSet.h"

#include "core/filters/FilterFactoryBase.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/ExtIniFile.h"
#include "core/tickets/ChipBase.h"

#include <system_error>

namespace jdx {

TPlanFileKind TFltProjectSet::KindOf(const std::filesystem::path& file) {
    const TExtIniFile ini(file);
    const auto holds = [&ini](const char* section) {
        std::vector<std::string> keys;
        ini.ReadSectionKeys(section, keys);
        return !keys.empty();
    };
    const bool bet = holds(BetSection);
    const bool filters = holds(FilterSection) || holds(ErrSection);
    if (bet)
        return filters ? TPlanFileKind::Plan : TPlanFileKind::BetSettings;
    return filters ? TPlanFileKind::FilterSettings : TPlanFileKind::Other;
}

bool TFltProjectSet::Save(const std::filesystem::path& fileName, const TChipBase& chip,
                          const TFilterWriter& writeFilters, std::string* error) {
    std::filesystem::path partial = fileName;
    partial += ".part";
    std::error_code ec;
    std::filesystem::remove(partial, ec);
    bool written = false;
    try {
        // The order matters: the filter writer merges into the file that SaveSettings has made.
        written =
            chip.SaveSettings(partial) && writeFilters(partial) && DurableRename(partial, fileName);
    } catch (const std::exception& e) {
        written = false;
        if (error)
            *error = e.what();
    }
    if (!written)
        std::filesystem::remove(partial, ec);
    return written;
}

bool TFltProjectSet::HoldsPlan(const std::filesystem::path& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return false;
    const TExtIniFile ini(fileName);
    std::vector<std::string> keys;
    for (const char* section : {BetSection, FilterSection, ErrSection}) {
        ini.ReadSectionKeys(section, keys);
        if (!keys.empty())
            return true;
    }
    return false;
}

} // namespace jdx
