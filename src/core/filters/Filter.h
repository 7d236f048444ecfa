#pragma once
// The contract of every filter: a catalogue name, a condition text, the count of broken
// conditions for one ticket and the verdict that the own error window makes of it.
//
// Concurrency rule for filter classes: after Prepare, the filter run may call ErrorCount,
// ErrorCountEx, ErrorCounts, BlockErrorCounts and Verdict for different tickets from
// several threads at once. These calls must not change the filter object: keep per-ticket scratch
// data in locals, read the ticket's numbers from CurTicket() (one array per thread), and answer
// false from ConcurrentSafe() when the class cannot keep to this (the run then stays on
// one thread).
#include "core/filters/BatFltSet.h"
#include "core/filters/FilterEditors.h"
#include "core/lottery/LotteryDef.h"
#include "core/lottery/Session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

// A condition that may not fail has failed: the ticket goes whatever the windows say.
inline constexpr int HardFail = 999999;
// Some advanced filters answer this when their own outer window is broken.
inline constexpr int SupHardFail = 999998;

inline constexpr const char* DefaultFilterName = "过滤";

struct TOneDebugResult {
    std::string Cond;
    std::string Value;
    int32_t Failed = 0;
};

struct TDebugResult {
    std::string FilterName;
    std::vector<TOneDebugResult> Items;
    std::string Info;
    int32_t ErrCount = 0;
    int32_t SupErrCount = 0;
    int32_t Killed = 0;
    std::string Remark;

    // Appends an item. A validation asks every filter about millions of tickets with the
    // same result: between BeginItems and EndItems the items of the ticket before are filled
    // again in place instead of being made anew.
    void AddItem(std::string_view cond, std::string_view value, int32_t failed);
    void AddItem(std::string_view cond, int value, int32_t failed);
    // The items added from here on replace the ones held.
    void BeginItems();
    // Drops the items held before BeginItems that were not filled again.
    void EndItems();

private:
    size_t FHeld = 0; // items held at BeginItems
    size_t FAdded = 0;
};

// The numbers of the ticket under test. Whoever asks filters about a ticket sets it
// first; each thread has its own, so concurrent runs never see each other's ticket. Inline,
// as every filter reads it for every ticket: the array is constant-initialised, so the
// access is a thread-pointer offset without a guard.
inline TByteArrayChip& CurTicket() {
    thread_local TByteArrayChip ticket;
    return ticket;
}

// Single-line form of a condition text: CR -> ";", an LF after a CR -> 0x07, and back.
std::string ToOneLine(std::string_view text);
std::string FromOneLine(std::string_view text);

class TTicketBlock;

class TFilter {
public:
    // The session gives the filter the lottery, the issue, the draws and the settings it
    // works with; the registry that makes the filter passes its own.
    explicit TFilter(TSession& session);
    virtual ~TFilter();
    TFilter(const TFilter&) = delete;
    TFilter& operator=(const TFilter&) = delete;

    std::string FName = DefaultFilterName;
    std::string FCondition;
    bool FInTotalErr = false;
    bool FErrOn = false;
    int32_t FErrMin = 0;
    int32_t FErrMax = 0;
    bool FSupErrOn = false;
    int32_t FSupErrMin = 0;
    int32_t FSupErrMax = 0;
    bool FNormalize = true;

    // The plain TFilter has no test: these raise until a class overrides them, which is
    // how an unknown catalogue name fails the run that tries to use it.
    virtual int ErrorCount(std::string_view ticket);
    virtual void Debug(std::string_view ticket, bool showAll, TDebugResult& result);
    // Opens the editor of editors registered for FName; false when there is none or on
    // cancel.
    virtual bool Edit(const TFilterEditors& editors);
    virtual bool Available();
    virtual bool Prepare();
    virtual int ErrorCountEx(std::string_view ticket, std::string_view extra);
    virtual int BatchAide(std::vector<std::string>& lines, TBatFltSet& set);
    // count = ErrorCount(); supCount is left as the caller set it.
    virtual void ErrorCounts(std::string_view ticket, int& count, int& supCount);
    // See the concurrency rule at the top of this file.
    virtual bool ConcurrentSafe() const { return true; }
    // counts[i] = ErrorCount(block.Text(i)) for each i of which, with CurTicket() holding
    // block.Numbers(i) (the default puts it there and asks ErrorCount). A class that works on
    // many tickets faster than on one at a time overrides it; CurTicket() is then undefined.
    virtual void BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                                  int* counts);

    bool ResetAndPrepare();
    bool ParseErrLine(std::string_view line);
    static bool ParseWindowLine(std::string_view line, bool& on, int32_t& minimum, int32_t& maximum,
                                char letter);
    // Inline: the filter run asks it of every filter for every ticket.
    int Verdict(std::string_view ticket) {
        const int count = ErrorCount(ticket);
        return FNormalize ? NormalizeCount(count) : count;
    }
    int NormalizeCount(int count) const;
    // verdicts[i] = Verdict(block.Text(i)) for each i of which.
    void Verdicts(const TTicketBlock& block, std::span<const uint8_t> which, int* verdicts) {
        BlockErrorCounts(block, which, verdicts);
        if (FNormalize)
            for (const uint8_t i : which)
                verdicts[i] = NormalizeCount(verdicts[i]);
    }
    void DebugTicket(std::string_view ticket, bool showAll, TDebugResult& result);
    int AssistVerdict(std::string_view ticket);
    int ProbeCount(std::string_view ticket, std::string_view extra, int mode);
    int RunBatchAide(std::vector<std::string>& lines, TBatFltSet& set);

protected:
    TSession& FSession;
};

} // namespace jdx
