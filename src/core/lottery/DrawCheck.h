#pragma once
// Whether a draw is a draw of a game: the issue is digits, the basic and special numbers have
// the game's counts, lie inside its range and repeat nowhere, the date is a date. Every way a
// draw enters the database (the draw-record import, the maintenance dialog, downloads) asks
// this first, so the history never holds a draw the statistics and filters cannot read.
#include "core/lottery/LotteryDef.h"

#include <string>
#include <string_view>

namespace jdx {

class TDrawCheck {
public:
    explicit TDrawCheck(const TLotteryInfo& game) : FGame(game) {}

    // Each answers the reason the text is refused, empty when it is good.
    static std::string CheckIssue(std::string_view issue);
    // An empty text or "0" means no date; anything else must be a date.
    static std::string CheckDate(std::string_view text);
    // The numbers as written (any blanks or commas between them, or two-digit runs). An
    // undrawn issue has neither; special numbers may be left out of a drawn one.
    std::string CheckNumbers(std::string_view basic, std::string_view special) const;
    // A row whose ResultA1 and ResultA2 hold the numbers as written.
    std::string Check(const TLotIssueInfo& row) const;

private:
    TLotteryInfo FGame;
};

} // namespace jdx
