#pragma once
// "批量过滤助手": every filter of a plan sets its ranges from sample tickets (BatchAide),
// and the pieces the aide dialog and the command line share: the draws of an issue range
// and the options record.
#include "core/filters/BatFltSet.h"
#include "core/shell/UserPrompt.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class TdmAdoBase;
class TWorkspace;

namespace AideText {
inline constexpr const char* NoSamples = "对不起，开奖号码不能为空！";
inline constexpr const char* NoValidLine = "对不起，要导入的文件中没有任何合法的单式结果！";
inline constexpr const char* ClearFirst = "导入文件前需要先清空原有数据吗？";
inline constexpr const char* PlanFailed = "投注方案调出失败，请检查文件是否正确！";
inline constexpr const char* SaveFailed = "对不起，保存文件失败！";
} // namespace AideText

struct TAideDraw {
    std::string Issue;
    std::string KjCode;
};

// The draws of the lottery whose issue lies between the two texts: newest first when
// first sorts before second, else oldest first over [second, first].
std::vector<TAideDraw> AideDraws(TdmAdoBase& db, int lotteryId, const std::string& first,
                                 const std::string& second);

// The lines of a ticket file that have the length of a single ticket of numbersPerTicket.
std::vector<std::string> AideSampleLines(const std::vector<std::string>& lines,
                                         int numbersPerTicket);

// The record the dialog hands over: samples, options, issues in text order, and as many
// parsed entries as samples. percent is 1 .. 100. Samples that all carry an issue are
// draws of the history and keep their issues; a typed sample has none.
TBatFltSet MakeAideSet(const std::vector<TAideDraw>& samples, bool deleteOutliers, int percent,
                       std::string issueFrom, std::string issueTo);

struct TAideResult {
    bool Done = false;
    std::string Message;
    int Changed = 0;
};

class TAideCommand {
public:
    // Runs every filter's aide over the plan's filter sections and writes the plan with the
    // new conditions to out (the plan itself stays as it was); an existing out is replaced
    // only when the user agrees (the workspace's prompt asks).
    static TAideResult Execute(TWorkspace& workspace, const std::filesystem::path& plan,
                               TBatFltSet& set, const std::filesystem::path& out);
};

} // namespace jdx
