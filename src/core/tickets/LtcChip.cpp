#include "core/tickets/LtcChip.h"

#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/MatrixReader.h"

#include <algorithm>
#include <array>

namespace jdx {
namespace {

// A full disk is named; any other write failure reads as a failed bet.
std::string WriteFailed(int errorNumber) {
    return IsDiskFullError(errorNumber) ? DiskFullText : BetText::Failed;
}

constexpr int PositionSets = 7;    // the rows the position panel offers
// Sixty two-digit numbers with one blank between them take 60 * 3 - 1 = 179 characters.
constexpr size_t ZoneAChars = 179; // room for 60 numbers
constexpr size_t ZoneBChars = 100;

constexpr std::string_view TailOverlayMode = "尾号叠加";
constexpr std::string_view StdInjectionMode = "标准注水";
constexpr std::string_view StdShrinkMode = "标准缩水";
constexpr std::string_view MultiShrinkMode = "复式缩水";
constexpr std::string_view ColdInjectionMode = "冷号注水";

// Doubled blanks produce empty parts, which are dropped so that the list size equals the count of
// numbers.
std::vector<std::string> SplitNumbers(std::string_view text) {
    std::vector<std::string> numbers;
    for (std::string& part : Split(text, ' '))
        if (!part.empty())
            numbers.push_back(std::move(part));
    return numbers;
}

// Setting texts may come from files: anything that is not ticket text is refused before
// it reaches the enumerator's merge walks.
bool IsTicketText(const TLotteryInfo& lottery, std::string_view text) {
    return text.empty() || TLtcResult::ValidateCompound(lottery, text).empty();
}

std::string_view ZoneA(std::string_view record) {
    // Without a "+", find gives npos and the whole record is kept.
    record = record.substr(0, record.find('+'));
    while (!record.empty() && static_cast<unsigned char>(record.back()) <= ' ')
        record.remove_suffix(1);
    while (!record.empty() && static_cast<unsigned char>(record.front()) <= ' ')
        record.remove_prefix(1);
    return record;
}

// minimum "-" maximum, the maximum being at most ten characters.
bool ParseRange(std::string_view text, int& min, int& max) {
    // "2-4" gives 2 and 4. When the second half fails, min may already have been changed, so a
    // caller must not use the values after false.
    const size_t dash = text.find('-');
    return dash != std::string_view::npos && ParseInt(Trim(text.substr(0, dash)), min) &&
           ParseInt(Trim(text.substr(dash + 1, 10)), max);
}

// "中" a "保" b at the start of the setting.
bool ParseGuarantee(std::string_view setting, int& a, int& b) {
    // Offsets are counted in bytes from the sizes of the two words, with exactly one byte left for
    // each digit. "中5保4" gives a = 5 and b = 4, and whatever follows b is left to the caller.
    constexpr std::string_view hit = "中", keep = "保";
    const size_t keepAt = hit.size() + 1;
    const size_t bAt = keepAt + keep.size();
    if (setting.size() <= bAt || setting.substr(0, hit.size()) != hit ||
        setting.substr(keepAt, keep.size()) != keep)
        return false;
    const char ca = setting[hit.size()], cb = setting[bAt];
    if (ca < '0' || ca > '9' || cb < '0' || cb > '9')
        return false;
    a = ca - '0';
    b = cb - '0';
    return true;
}

// "复" c "式", optionally ":" and bankers.
bool ParseSize(std::string_view part, int& c, std::string& bankers) {
    // "复8式:01 02" gives c = 8 and bankers "01 02"; without ":" the bankers are empty. A size of
    // zero or below is refused.
    constexpr std::string_view multi = "复", form = "式";
    while (!part.empty() && part.front() == ' ')
        part.remove_prefix(1);
    if (part.substr(0, multi.size()) != multi)
        return false;
    const size_t formAt = part.find(form);
    if (formAt == std::string_view::npos ||
        !ParseInt(Trim(part.substr(multi.size(), formAt - multi.size())), c) || c <= 0)
        return false;
    const size_t colon = part.find(':');
    bankers = colon == std::string_view::npos ? std::string() : Trim(part.substr(colon + 1));
    return true;
}

} // namespace

const TLtcChip::TModeRun* TLtcChip::FindMode(std::string_view mode) {
    // The flag tells Execute whether to multiply the record count by the zone B numbers. The table
    // is static because the returned pointer outlives the call.
    static const TModeRun modes[] = {
        {"普通胆拖", &TLtcChip::BankerRun, true},    {"分组胆拖", &TLtcChip::BankerRun, true},
        {"标准叠加", &TLtcChip::OverlayRun, true},   {"分组叠加", &TLtcChip::OverlayRun, true},
        {"尾号叠加", &TLtcChip::OverlayRun, true},   {"标准缩水", &TLtcChip::ShrinkRun, true},
        {"复式缩水", &TLtcChip::ShrinkRun, true},    {"加胆缩水", &TLtcChip::ShrinkRun, true},
        {"全排列", &TLtcChip::FullRun, false},       {"标准注水", &TLtcChip::InjectionRun, true},
        {"冷号注水", &TLtcChip::InjectionRun, true},
    };
    for (const TModeRun& run : modes)
        if (mode == run.Name)
            return &run;
    return nullptr;
}

bool TLtcChip::IsKnownMode(std::string_view mode) {
    return FindMode(mode) != nullptr;
}

bool TLtcChip::DrawsFromCompound(std::string_view mode) {
    return IsKnownMode(mode) && mode != StdInjectionMode && mode != ColdInjectionMode;
}

// Rows are separated by commas and merged into one compound; rows past the seventh are ignored, as
// PositionPass ignores them too.
std::string TLtcChip::PositionCompound(std::string_view positionText) {
    std::string compound;
    const std::vector<std::string> groups = Split(positionText, ',');
    for (size_t i = 0; i < groups.size() && i < PositionSets; ++i)
        compound = TLtcResult::UnionText(compound, Trim(groups[i]));
    return compound;
}

// The four zone fields are derived from Compound and go stale when it changes. The length limits
// apply before trimming, and with a "+" only zone B is limited.
void TLtcChip::SplitCompound() {
    const size_t plus = Compound.find('+');
    if (plus == std::string::npos) {
        ZoneAText = Trim(std::string_view(Compound).substr(0, ZoneAChars));
        ZoneBText.clear();
    } else {
        ZoneAText = Trim(std::string_view(Compound).substr(0, plus));
        ZoneBText = Trim(std::string_view(Compound).substr(plus + 1, ZoneBChars));
    }
    ZoneANumbers = SplitNumbers(ZoneAText);
    ZoneBNumbers = SplitNumbers(ZoneBText);
}

// All zone B numbers go onto the one ticket, so a single record can stand for several bets;
// Execute multiplies the count for that reason.
std::string TLtcChip::Suffix() const {
    return ZoneBText.empty() ? std::string() : " + " + ZoneBText;
}

TCombination TLtcChip::Combination(const std::vector<std::string>& numbers, int danCount) const {
    TCombination combination(static_cast<int>(numbers.size()), danCount,
                             FSession.CurrentLottery().CodeCountA);
    std::string labels;
    for (const std::string& number : numbers)
        labels += "\n" + number;
    combination.SetLabels(labels);
    combination.SetSuffix(Suffix());
    return combination;
}

int64_t TLtcChip::Execute() {
    BetError = BetText::Failed;
    FinalCount = 0;
    if (Trim(Compound).empty()) {
        BetError = BetText::CompoundError;
        return -1;
    }
    SplitCompound();
    if (ZoneAText.empty()) {
        BetError = BetText::CompoundError;
        return -1;
    }
    // A compound from a settings file may be anything; it is refused like an empty one.
    if (std::string error = TLtcResult::ValidateCompound(FSession.CurrentLottery(), ZoneAText);
        !error.empty()) {
        BetError = error;
        return -1;
    }
    const TModeRun* mode = FindMode(Mode);
    if (!mode)
        return -1; // no mode of this generator: the store stays as it was
    const bool position = BetType == 1;
    // The unfiltered tickets of position selection go beside the output (the working
    // folder's "~TempTZ.ltc" for the store), so a bet into a scratch folder stays there.
    const std::filesystem::path target =
        position ? OutPath().parent_path() / TempStoreName : OutPath();

    OutStream = std::make_unique<TStoreWriter>(target);
    if (!OutStream->Open()) {
        OutStream.reset();
        return 0;
    }
    const int64_t records = (this->*mode->Run)(*OutStream);
    if (!OutStream->LastError().empty()) {
        // A write failure: the previous store stays in place.
        BetError = WriteFailed(OutStream->LastErrno());
        OutStream.reset();
        return 0;
    }
    if (records == 0) {
        // A refused or empty run replaces nothing: whatever it wrote (a damaged library
        // file, say) is dropped and the current store stays as it was.
        OutStream.reset();
        return 0;
    }
    const bool committed = OutStream->Commit();
    const int errorNumber = OutStream->LastErrno();
    OutStream.reset();
    if (!committed) {
        BetError = WriteFailed(errorNumber);
        return 0;
    }
    int64_t count = records;
    if (mode->PerZoneB && !ZoneBNumbers.empty())
        count *= static_cast<int64_t>(ZoneBNumbers.size());
    FinalCount = position ? PositionPass(target) : count;
    if (FinalCount <= 0) {
        FinalCount = 0;
        BetError = BetText::Failed;
        return 0;
    }
    return count;
}

int64_t TLtcChip::BankerRun(IRecordSink& out) {
    const std::string bankers = Trim(Setting);
    const int danCount = TLtcResult::NumberCount(bankers);
    int64_t count = 0;
    if (IsTicketText(FSession.CurrentLottery(), bankers)) {
        TCombination combination = Combination(ZoneANumbers, danCount);
        if (combination.SetDanCodes(bankers)) {
            combination.SetDanRange(danCount, danCount);
            combination.Execute(TCombination::ModeDanRange);
            count = combination.WriteToStream(out);
        }
    }
    if (count == 0)
        BetError = BetText::BankerError;
    return count;
}

bool TLtcChip::TailGroups(std::string_view setting, std::string& groups) const {
    const int tens = FSession.CurrentLottery().RuleA.CodeMax / 10;
    std::vector<std::string> rewritten;
    for (const std::string& group : Split(setting, ';')) {
        const size_t colon = group.find(':');
        if (colon == std::string::npos) {
            rewritten.push_back(group);
            continue;
        }
        TNumberFlags flags{};
        for (char digit : Trim(std::string_view(group).substr(0, colon))) {
            // Blanks and commas only separate the digits.
            if (digit == ' ' || digit == ',')
                continue;
            if (digit < '0' || digit > '9')
                return false;
            for (int t = 0; t <= tens && t <= 9; ++t) {
                const std::string number{static_cast<char>('0' + t), digit};
                if (std::find(ZoneANumbers.begin(), ZoneANumbers.end(), number) !=
                    ZoneANumbers.end())
                    flags[static_cast<size_t>(t * 10 + (digit - '0') - 1)] = true;
            }
        }
        rewritten.push_back(TLtcResult::FlagsToText(flags) + group.substr(colon));
    }
    groups = Join(rewritten, ";");
    return true;
}

int64_t TLtcChip::OverlayRun(IRecordSink& out) {
    std::string groups = Setting;
    const bool parsed = Mode != TailOverlayMode || TailGroups(Setting, groups);
    TCombination combination = Combination(ZoneANumbers, 0);
    int64_t count = 0;
    // Without a group every subset is kept.
    if (parsed && (Trim(groups).empty() || combination.SetDanGroups(groups))) {
        combination.Execute(TCombination::ModeDanGroups);
        count = combination.WriteToStream(out);
    }
    if (count == 0)
        BetError = BetText::OverlayError;
    return count;
}

// Writes all C(n, k) subsets: 28 for eight numbers and tickets of six, none when zone A has fewer
// numbers than a ticket.
int64_t TLtcChip::FullRun(IRecordSink& out) {
    TCombination combination = Combination(ZoneANumbers, 0);
    combination.Execute(TCombination::ModePlain);
    return combination.WriteToStream(out);
}

int64_t TLtcChip::InjectionRun(IRecordSink& out) {
    std::string marked;
    std::string universe;
    int min = 0, max = 0;
    bool parsed = true;
    if (Mode == StdInjectionMode) {
        parsed = ParseRange(Setting, min, max);
        marked = ZoneAText;
        const TLotBaseRule& rule = FSession.CurrentLottery().RuleA;
        universe = TLtcResult::RangeText(rule.CodeMin, rule.CodeMax);
    } else {
        // Without ":" no cold number is read and the range stays 0..0.
        const size_t colon = Setting.find(':');
        if (colon != std::string::npos) {
            marked = Trim(std::string_view(Setting).substr(0, colon));
            parsed = ParseRange(std::string_view(Setting).substr(colon + 1), min, max);
        }
        parsed = parsed && IsTicketText(FSession.CurrentLottery(), marked);
        if (parsed)
            universe = TLtcResult::UnionText(ZoneAText, marked);
    }
    int64_t count = 0;
    if (parsed) {
        TCombination combination =
            Combination(SplitNumbers(universe), TLtcResult::NumberCount(marked));
        if (combination.SetDanCodes(marked)) {
            combination.SetDanRange(min, max);
            combination.Execute(TCombination::ModeDanRange);
            count = combination.WriteToStream(out);
        }
    }
    if (count == 0)
        BetError = BetText::InjectionError;
    return count;
}

int64_t TLtcChip::ShrinkRun(IRecordSink& out) {
    int a = 0, b = 0;
    if (!ParseGuarantee(Setting, a, b))
        return 0;
    const size_t colon = Setting.find(':');
    const std::string rest = colon == std::string::npos ? std::string() : Setting.substr(colon + 1);
    int c = FSession.CurrentLottery().CodeCountA;
    std::string bankers;
    if (Mode == StdShrinkMode)
        bankers = Trim(rest);
    else if (!ParseSize(rest, c, bankers)) // "复式缩水" and "加胆缩水", shown alike
        return 0;
    return WriteLibrary(out, c, a, b, bankers);
}

int64_t TLtcChip::WriteLibrary(IRecordSink& out, int c, int a, int b, std::string_view bankers) {
    if (!IsTicketText(FSession.CurrentLottery(), bankers))
        return 0;
    const int m = TLtcResult::NumberCount(bankers);
    if (m >= 3) {
        BetError = BetText::TooManyBankers;
        return 0;
    }
    if ((TLtcResult::TextToNumberSet(bankers) & TLtcResult::TextToNumberSet(ZoneAText)) != 0) {
        BetError = BetText::BankerInCompound;
        return 0;
    }
    const int n = static_cast<int>(ZoneANumbers.size());
    TMatrixReader library;
    if (c - m <= 0 || a - m < 0 || b - m < 0 ||
        !library.Open(TMatrixReader::FileName(FSession, c - m, n, a - m, b - m), c - m, n)) {
        BetError = BetText::LibraryMissing;
        return 0;
    }
    const TByteArrayChip bankerNumbers = TLtcResult::TextToNumbers(bankers);
    // The numbers the indexes select, one for each compound number the run counted in n.
    TByteArrayChip compound;
    for (const std::string& number : ZoneANumbers) {
        int value = 0;
        ParseInt(number, value);
        compound.push_back(static_cast<uint8_t>(value));
    }
    const std::string suffix = Suffix();
    std::string ticket;
    while (library.Next()) {
        const auto& indexes = library.Indexes();
        if (m == 0) {
            ticket.clear();
            for (int j = 0; j < c; ++j) {
                if (j > 0)
                    ticket += ' ';
                ticket += ZoneANumbers[indexes[static_cast<size_t>(j)]];
            }
        } else {
            TByteArrayChip numbers = bankerNumbers;
            for (int j = 0; j < c - m; ++j)
                numbers.push_back(compound[indexes[static_cast<size_t>(j)]]);
            std::sort(numbers.begin(), numbers.end());
            ticket = TLtcResult::NumbersToText(numbers);
        }
        ticket += suffix;
        if (!out.WriteRecord(ticket))
            return 0;
    }
    if (!library.Complete()) {
        BetError = BetText::LibraryMissing;
        return 0;
    }
    return library.Lines();
}

// Copies the records whose i-th number lies in the i-th position row. Rows are bit sets with bit v
// for number v, so 01 and 03 give binary 1010. A missing row is an empty set and rejects any
// record with a number there; numbers past the seventh are not tested.
int64_t TLtcChip::PositionPass(const std::filesystem::path& source) {
    std::array<uint64_t, PositionSets> sets{};
    const std::vector<std::string> groups = Split(PositionText, ',');
    for (size_t i = 0; i < sets.size() && i < groups.size(); ++i)
        sets[i] = TLtcResult::TextToNumberSet(Trim(groups[i]));

    TStoreReader reader;
    const bool readable = reader.Open(source) == TStoreState::Ok;
    const TStoreHeader old = reader.Header();
    // The source header is carried over, so the filtered store keeps its record length and other
    // fields.
    TStoreWriter writer(OutPath(), old.RecordLength);
    writer.Header() = old;
    if (!writer.Open())
        return -1;
    int64_t kept = 0;
    std::string_view record;
    while (readable && reader.Next(record)) {
        const TByteArrayChip numbers = TLtcResult::TextToNumbers(ZoneA(record));
        bool inside = true;
        // The bound also guards the shift: moving a 64-bit value by 64 or more is undefined.
        for (int i = 0; inside && i < numbers.size() && i < PositionSets; ++i)
            inside = numbers[i] < 64 && ((sets[static_cast<size_t>(i)] >> numbers[i]) & 1) != 0;
        if (!inside)
            continue;
        if (!writer.WriteRecord(record))
            return -1;
        ++kept;
    }
    // Tested before the commit, so that a source read only in part does not replace the store.
    if (reader.Failed())
        return -1;
    if (kept == 0)
        return 0; // nothing inside the positions: the current store stays
    // If the source counts 56 bets in 28 records, one record stands for 2 and ten kept records
    // count 20. A record count of zero falls back to 1 instead of dividing by it.
    const int64_t perRecord = old.RecordCount > 0 ? old.TicketCount / old.RecordCount : 1;
    const int64_t count = kept * perRecord;
    writer.SetTicketCount(static_cast<int32_t>(count));
    return writer.Commit() ? count : -1;
}

// Tests the setting against the mode without touching a store. Execute does not call it, and it
// clears BetError on entry, so an earlier reason is lost.
bool TLtcChip::CheckSettings() {
    static constexpr std::string_view needSetting[] = {"分组叠加", "分组胆拖", "冷号注水",
                                                       "标准注水", "尾号叠加"};
    BetError.clear();
    if (std::find(std::begin(needSetting), std::end(needSetting), Mode) != std::end(needSetting) &&
        Trim(Setting).empty()) {
        BetError = BetText::SettingIncomplete;
        return false;
    }
    // A cold number already in the compound is refused, since the union in InjectionRun would
    // merge the two. Without ":" there are no cold numbers and nothing can clash.
    if (Mode == ColdInjectionMode) {
        const size_t colon = Setting.find(':');
        const std::string cold =
            colon == std::string::npos ? std::string() : Trim(Setting.substr(0, colon));
        std::string zoneA, zoneB;
        TLtcResult::SplitZones(Compound, zoneA, zoneB);
        if ((TLtcResult::TextToNumberSet(zoneA) & TLtcResult::TextToNumberSet(cold)) != 0) {
            BetError = std::string(BetText::ColdInCompound) + Compound + "\r\n" +
                       BetText::ColdCompoundLabel + cold;
            return false;
        }
    }
    // Only the presence of the size word is tested here; ParseSize reads the size itself during
    // the run.
    if (Mode == MultiShrinkMode && Setting.find("复") == std::string::npos) {
        BetError = BetText::MultiShrinkError;
        return false;
    }
    return true;
}

} // namespace jdx
