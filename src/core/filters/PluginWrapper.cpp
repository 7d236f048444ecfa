#include "core/filters/PluginWrapper.h"

#include "core/lottery/Session.h"
#include "core/shell/Gbk.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <cstring>

namespace jdx {
namespace {

// Cuts the text to fit and always terminates it. The limit counts GBK bytes, not characters: a
// 10-byte text in a char[8] keeps 7 bytes and the closing zero.
template <size_t N> void CopyText(char (&target)[N], const std::string& utf8) {
    std::string gbk;
    Utf8ToGbk(utf8, gbk);
    const size_t n = std::min(gbk.size(), N - 1);
    std::memcpy(target, gbk.data(), n);
    target[n] = '\0';
}

JdxLotBaseRule RuleRecord(const TLotBaseRule& rule) {
    JdxLotBaseRule r{};
    r.RuleID = rule.RuleID;
    CopyText(r.RuleName, rule.RuleName);
    r.CodeMin = rule.CodeMin;
    r.CodeMax = rule.CodeMax;
    r.CodeCount = rule.CodeCount;
    r.KjBaseCodeCount = rule.KjBaseCodeCount;
    r.KjSpecCodeCount = rule.KjSpecCodeCount;
    r.HasSpecCode = rule.HasSpecCode;
    r.WantSeqShot = rule.WantSeqShot;
    return r;
}

JdxLotteryRecord LotteryRecord(const TLotteryInfo& info) {
    JdxLotteryRecord r{};
    r.LotteryID = info.LotteryID;
    r.TypeID = info.TypeID;
    CopyText(r.LotteryName, info.LotteryName);
    r.CodeCountA = info.CodeCountA;
    r.CodeCountB = info.CodeCountB;
    r.RuleA = RuleRecord(info.RuleA);
    r.HasRuleB = info.HasRuleB;
    // Filled whether or not the game has a second rule, so readers must look at HasRuleB first.
    r.RuleB = RuleRecord(info.RuleB);
    return r;
}

// Both arguments empty: the current lottery and issue; a lottery text that is no number
// names no lottery.
bool ResolveTarget(const TSession& session, const char* lotteryId, const char* issue, int& id,
                   std::string& at) {
    const std::string idText = lotteryId ? Trim(lotteryId) : std::string();
    at = issue ? Trim(issue) : std::string();
    if (idText.empty() && at.empty()) {
        id = session.CurrentLottery().LotteryID;
        at = session.CurrentIssue();
        return true;
    }
    return ParseInt(idText, id);
}

// Clears the caller's pointer as well as reporting failure, so a stale object is not mistaken for
// an answer.
int32_t NoInterface(void*, const void*, void** object) {
    if (object)
        *object = nullptr;
    return 1;
}
// Serves both AddRef and Release. The count stays at 1 because the table lives exactly as long as
// its TWrapper, whatever the plug-in releases.
uint32_t KeepAlive(void*) {
    return 1;
}
int32_t NoErrAssistant(void*, void*, const char*, int32_t) {
    return 1;
}
// Hands the settings back unchanged, as if the dialog had been closed without an edit.
void NoAideDialog(void*, const JdxBatFltSet* in, JdxBatFltSet* out) {
    if (in && out)
        *out = *in;
}
int32_t NoMatchAssistant(void*, const JdxMatchSource*, const char*, const char*) {
    return 1;
}
int32_t NoValueAssistant(void*, const JdxValueSource*, const char*, const char*) {
    return 1;
}
int32_t NoFilterAssistant(void*, const char*, const char*, int32_t) {
    return 1;
}
int32_t VersionOne(void*) {
    return JDX_WRAPPER_VERSION;
}
const char* NoHisCondDialog(void*, const JdxConditionSource*, const char*, int32_t, const char*,
                            const char*, int32_t) {
    return "";
}

} // namespace

TWrapper::TWrapper(TSession& session) : FSession(session) {
    FTable.Version = JDX_WRAPPER_VERSION;
    FTable.Self = this;
    FTable.QueryInterface = NoInterface;
    FTable.AddRef = KeepAlive;
    FTable.Release = KeepAlive;
    FTable.ShowErrAssistant = NoErrAssistant;
    FTable.ShowAideDialog = NoAideDialog;
    FTable.ShowStatAssistantB = NoMatchAssistant;
    FTable.ShowStatAssistantA = NoValueAssistant;
    FTable.ShowFilterAssistant = NoFilterAssistant;
    FTable.PickDraw = PickDraw;
    FTable.InterfaceVersion = VersionOne;
    FTable.ShowHisCondDialog = NoHisCondDialog;
    FTable.IssuesBefore = IssuesBefore;
    FTable.CurrentLotteryRecord = CurrentLotteryRecord;
    FTable.CurrentIssue = CurrentIssueText;
    FTable.PreviousDrawNumbers = PreviousDrawNumbers;
    FTable.DefaultIssueCount = DefaultIssueCount;
    FTable.CopyLotteryRecord = CopyLotteryRecord;
}

// All text services of one wrapper share FText: asking for the current issue and then for earlier
// issues invalidates the first pointer.
const char* TWrapper::Hand(const std::string& utf8) {
    FText.clear();
    Utf8ToGbk(utf8, FText);
    return FText.c_str();
}

const char* TWrapper::PickDraw(void* self) {
    const TWrapper& w = Of(self);
    const bool open = w.FDialogs && w.FDialogs->PickDraw;
    return Of(self).Hand(open ? w.FDialogs->PickDraw() : std::string());
}

const char* TWrapper::IssuesBefore(void* self, const char* lotteryId, const char* issue) {
    TSession& session = Of(self).FSession;
    int id = 0;
    std::string at;
    std::string lines;
    try {
        if (ResolveTarget(session, lotteryId, issue, id, at))
            for (const TLotIssueInfo& row : session.Lottery().LoadAllIssues(id))
                if (row.Issue < at)
                    lines += (lines.empty() ? "" : "\r\n") + row.Issue;
    } catch (const std::exception&) {
        lines.clear(); // nothing may unwind into the plug-in: a failed query lists no issue
    }
    return Of(self).Hand(lines);
}

const JdxLotteryRecord* TWrapper::CurrentLotteryRecord(void* self) {
    TWrapper& w = Of(self);
    w.FRecord = LotteryRecord(w.FSession.CurrentLottery());
    return &w.FRecord;
}

const char* TWrapper::CurrentIssueText(void* self) {
    return Of(self).Hand(Of(self).FSession.CurrentIssue());
}

const char* TWrapper::PreviousDrawNumbers(void* self, const char* lotteryId, const char* issue) {
    TSession& session = Of(self).FSession;
    int id = 0;
    std::string at;
    std::string numbers;
    try {
        if (ResolveTarget(session, lotteryId, issue, id, at))
            for (const TLotIssueInfo& row : session.Lottery().LoadAllIssues(id)) // newest first
                if (row.Issue < at && !Trim(row.ResultA1).empty()) {
                    numbers = Trim(row.ResultA1);
                    break;
                }
    } catch (const std::exception&) {
        numbers.clear(); // nothing may unwind into the plug-in: a failed query finds no draw
    }
    return Of(self).Hand(numbers);
}

int32_t TWrapper::DefaultIssueCount(void* self) {
    return Of(self).FSession.Settings().ReadInteger("SYSTEM", "DefaultIssues", 30);
}

JdxLotteryRecord TWrapper::CopyLotteryRecord(void* self) {
    return LotteryRecord(Of(self).FSession.CurrentLottery());
}

} // namespace jdx
