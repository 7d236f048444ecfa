#pragma once
// The lottery database module: the one owner of the connection to Data/jdx.db and the
// query operations on rules, issues and draws.
#include "core/lottery/dmLotteryBase.h"

#include <filesystem>
#include <string>

namespace jdx {

class TdmLottery : public TdmLotteryBase {
public:
    TdmLottery() = default;
    // Opens an existing database file; throws TSqlError when that fails.
    explicit TdmLottery(const std::filesystem::path& file) { Open(file); }
    void Open(const std::filesystem::path& file);
    void Close() { FDb.Close(); }

    int GetLotteryID(const std::string& name) override;
    std::time_t GetIssueEndTime(int lotteryId, const std::string& issue) override;
    void GetLotteryInfo(int lotteryId, TLotteryInfo& info) override;
    std::string GetIssueList(int lotteryId) override;
    std::string GetCurrentIssue(int lotteryId, std::time_t day) override;
    std::string GetPrevIssue(int lotteryId, const std::string& issue) override;
    std::string GetNextIssue(int lotteryId, const std::string& issue) override;
    std::string GetResultBefore(int lotteryId, const std::string& issue, int offset,
                                bool withSpecial) override;

    // zone is 'A' or 'B'; false (rule zeroed) when the lottery has no such rule.
    bool LoadRule(TLotBaseRule& rule, int lotteryId, char zone);

    // ResultA1 of the lottery's issues below issue / in [issueMin, issueMax],
    // newest first, joined by CR LF (an undrawn issue gives an empty line).
    std::string ListResultsBefore(int lotteryId, const std::string& issue);
    std::string ListResultsInRange(int lotteryId, const std::string& issueMin,
                                   const std::string& issueMax);
    // Issues in [issueMin, issueMax], newest first. Failures throw.
    TArrIssue LoadIssues(int lotteryId, const std::string& issueMin, const std::string& issueMax);
    // Every issue of the lottery, newest first.
    TArrIssue LoadAllIssues(int lotteryId);

    int MaxRuleID();
    int MaxLotteryID();
    int MaxResultID();
    int GetResultID(int lotteryId); // -1 when none or 0
    int GetRuleIDA(int lotteryId);  // 0 when none
};

} // namespace jdx
