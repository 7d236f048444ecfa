#pragma once
// Whether a ticket text from a file is a ticket of the game: two-digit numbers inside the
// game's range, ascending (so none twice), at least a ticket's count of them in each zone.
// Files are checked line by line before anything is stored or expanded, and what was left
// out is reported in a TTicketFileReport.
#include "core/lottery/LotteryDef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace jdx {

class TTicketCheck {
public:
    explicit TTicketCheck(const TLotteryInfo& game);

    // Why text is neither a single ticket nor a compound bet of the game; empty when it is.
    std::string Check(std::string_view text) const;
    // The single tickets text stands for (1 for a single ticket); 0 when it is none.
    uint64_t Expansion(std::string_view text) const;

    // Whether every number of a store record lies in the range of its zone. Readers that
    // build bit sets of the numbers (prize checks, statistics, filters) check each record so
    // and take a store with one outside as damaged; whatever else a record holds is the
    // business of the reader.
    bool NumbersInGame(std::string_view record) const;
    // The numbers of the first zone as a set (bit n for number n).
    uint64_t ZoneA() const { return FZoneA; }
    // Whether numbers, parsed from a record without "+", all lie in the first zone.
    bool InZoneA(const TByteArrayChip& numbers) const;

private:
    bool TwoZones() const { return FGame.HasRuleB && FGame.CodeCountB > 0; }
    std::string CheckZone(std::string_view zone, const TLotBaseRule& rule, int pick,
                          int& count) const;

    TLotteryInfo FGame;
    uint64_t FZoneA = 0;
};

// What reading a ticket file left out: lines that are no tickets of the game (skipped and
// counted, the first with its reason) and the short line where reading stopped.
struct TTicketFileReport {
    int64_t Accepted = 0;
    int64_t Refused = 0;
    int64_t FirstRefusedLine = 0; // 1-based
    std::string FirstRefusedReason;
    int64_t StoppedAtLine = 0; // 0: read to the end
    int WriteErrno = 0;        // the new store could not be written

    void Refuse(int64_t line, std::string reason);
    bool Complete() const { return Refused == 0 && StoppedAtLine == 0; }
    // The lines telling the user what was left out; empty when nothing was.
    std::string Message() const;
    // text, followed by Message() on a new line when something was left out.
    std::string After(const std::string& text) const;
    // Why a refused file changed nothing: a write failure (a full disk by name), else the
    // damaged-file message; followed by Message().
    std::string FailureText() const;
};

} // namespace jdx
