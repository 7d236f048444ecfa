#pragma once
// The text form of tickets ("01 02 03 04 05 06 07", optionally " + " and a zone-B part) and
// the store operations that depend on it. What a ticket of the game is comes from the
// lottery record the caller passes (the session's current one).
#include "core/lottery/LotteryDef.h"
#include "core/lottery/Session.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/TicketCheck.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

using TNumberFlags = std::array<bool, 60>; // flag i: number i + 1 present
using TTailSet = std::bitset<256>;         // bit d: some number ends in digit d

inline constexpr const char* SplitNotOfGameText =
    "对不起，投注结果中有不属于当前玩法的号码，无法分解复式！";
inline constexpr const char* SplitTooLargeText =
    "对不起，分解后的投注结果超过一个投注结果文件所能容纳的注数！";

class TLtcResult : public TChipResult {
public:
    // ---- ticket text
    static int NumberCount(std::string_view text);
    static std::string NumberAt(std::string_view text, int i); // 1-based
    static bool SplitZones(std::string_view text, std::string& zoneA, std::string& zoneB);
    static void TextToFlags(std::string_view text, TNumberFlags& flags);
    static std::string FlagsToText(const TNumberFlags& flags);
    static TByteArrayChip TextToNumbers(std::string_view text);
    static std::string NumbersToText(const TByteArrayChip& numbers);
    static uint64_t TextToNumberSet(std::string_view text);
    static TTailSet TextToTailSet(std::string_view text);
    static std::string RangeText(int from, int to);
    static std::string UnionText(std::string_view a, std::string_view b);
    static std::string DifferenceText(std::string_view a, std::string_view b);
    static int CommonCount(std::string_view a, std::string_view b);
    // "**" in the reference matches any number (once).
    static int HitCount(std::string_view reference, std::string_view ticket);
    static int MissCount(std::string_view reference, std::string_view ticket);
    // The single tickets of lottery a compound stands for.
    static uint64_t CompoundCount(const TLotteryInfo& lottery, std::string_view text);
    static std::string CompoundSummary(const TLotteryInfo& lottery, std::string_view text);
    // Empty when valid for the basic rule of lottery, else the text followed by the first
    // error.
    static std::string ValidateCompound(const TLotteryInfo& lottery, std::string_view text);
    static std::string PrizeHitText(std::string_view draw, std::string_view ticket);
    // Every single ticket of k numbers of a compound text; the count written.
    static int64_t ExpandCompound(std::string_view text, IRecordSink& sink, int k);
    // Appends the single tickets of k numbers of every line; the count added.
    static int64_t SplitCompounds(const std::vector<std::string>& lines,
                                  std::vector<std::string>& out, int k);
    static int64_t SplitCompounds(const std::vector<std::string>& lines, IRecordSink& out, int k);
    static std::string CommaToGroupText(std::string_view text);

    // ---- ticket text files
    // Length of a single ticket's text of lottery.
    static int SingleTicketLength(const TLotteryInfo& lottery);
    // Reads a text file of tickets (also the "鸿运通" print-out form); false when it cannot
    // be read. Lines that are no tickets of the game are left out, and reading stops at the
    // first line shorter than a ticket (length, 0: a single ticket's); report says what was
    // left out.
    static bool ReadTextTickets(const TLotteryInfo& lottery, const std::filesystem::path& file,
                                std::vector<std::string>& compounds,
                                std::vector<std::string>& singles, int length = 0,
                                TTicketFileReport* report = nullptr);
    // The same rules on decoded text, one call per ticket found. CR, LF and CR LF end lines.
    using TTicketVisitor = std::function<void(std::string_view ticket, bool compound)>;
    static void ParseTextTickets(const TLotteryInfo& lottery, std::string_view text, int length,
                                 const TTicketVisitor& visit, TTicketFileReport* report = nullptr);
    // The same split applied to the records of a store.
    static bool ReadStoreTickets(const TLotteryInfo& lottery, const std::filesystem::path& file,
                                 std::vector<std::string>& compounds,
                                 std::vector<std::string>& singles, int length = 0);

    // ---- store operations that read ticket texts
    // ".txt": singles then compound lines; else the store's records. The count in list.
    static int64_t LoadTickets(const TLotteryInfo& lottery, const std::filesystem::path& file,
                               std::vector<std::string>& list, bool numbered,
                               TTicketFileReport* report = nullptr);
    // Kind 2: a store; kind 1: a text file, one ticket a line; other kinds do nothing.
    // errorNumber, when given, takes the errno of a failed write.
    static bool SaveTickets(const std::filesystem::path& file, const std::vector<std::string>& list,
                            int kind, int* errorNumber = nullptr);
    // ".txt" into a store (compound lines first); a store file (same extension, ".ssf" or
    // ".ltc") replaces the target. false when the source is unreadable or damaged; report
    // says which lines or records were left out as no tickets of the game.
    static bool ImportFile(const TLotteryInfo& lottery, const std::filesystem::path& source,
                           const std::filesystem::path& target,
                           TTicketFileReport* report = nullptr);
    // A store file into target, its records checked against the game (the good ones kept).
    // false when it is damaged, holds no ticket of the game, or its header counts more
    // tickets than its records stand for.
    static bool ImportStore(const TLotteryInfo& lottery, const std::filesystem::path& source,
                            const std::filesystem::path& target,
                            TTicketFileReport* report = nullptr);
    // Same extension copies; ".txt" target writes text, any other a store. errorNumber as
    // for SaveTickets.
    static bool ExportFile(const TLotteryInfo& lottery, const std::filesystem::path& target,
                           const std::filesystem::path& source, int kind,
                           int* errorNumber = nullptr);
    // Adds the tickets of source to the store target; without duplicates only texts not yet
    // present. The count added, or -1 when a file is unreadable or damaged or holds no
    // ticket of the session's game (the store untouched); report as for ImportFile. The
    // session's progress display shows the adding.
    static int64_t AppendFile(TSession& session, const std::filesystem::path& source,
                              bool duplicates, const std::filesystem::path& target,
                              TTicketFileReport* report = nullptr);
    static bool SplitStoreCompounds(TSession& session, const std::filesystem::path& file);
    // The split of every compound record into single tickets. A record that is no ticket of
    // the session's game refuses the split before anything is expanded; a split that would
    // write more than SplitAskFactor times the store asks the session's prompt first
    // (Declined: the user said no). WriteFailed: the new store could not be written (its
    // errno in errorNumber).
    enum class TSplitOutcome { Done, Damaged, NotOfGame, TooLarge, Declined, WriteFailed };
    static constexpr uint64_t SplitAskFactor = 10;
    static TSplitOutcome SplitStore(TSession& session, const std::filesystem::path& file,
                                    int* errorNumber = nullptr);
    static std::string SplitSizeQuestion(uint64_t bytes, uint64_t times);
    // What to tell the user; empty for Done and Declined.
    static std::string SplitMessage(TSplitOutcome outcome, int errorNumber = 0);
    // Every number of any record in ticket form; prompt shows StoreEmptyText for a missing
    // store.
    static std::string NumberUnion(IUserPrompt& prompt, const std::filesystem::path& file);
};

} // namespace jdx
