/*
 * Fixed wordings are inline constexpr pointers, so the header can be included in several sources
 * without a separate definition. Wordings that need a name, count or reason are functions that
 * join their arguments, unchanged, into a new std::string. Nothing here shows a message or keeps
 * state.
 */
#pragma once
// The texts of the lottery dialogs and commands, kept together.
#include <string>

namespace jdx::msg {

inline constexpr const char* SelectLottery = "对不起，请选择彩票类型！";
inline constexpr const char* SelectLotteryNotArea = "对不起，请正确选择彩票类型！";
inline constexpr const char* CannotEditSystem =
    "对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。";
inline constexpr const char* CannotDeleteSystem =
    "对不起，您不能删除系统预留玩法，只有自定义的玩法才可以删除。";
inline constexpr const char* AskDeleteLottery = "真的要删除该玩法吗？";
inline constexpr const char* DeleteLotteryDone = "删除玩法成功!";
inline constexpr const char* DeleteLotteryFailed = "删除玩法失败!";
inline constexpr const char* LotteryMaybeDeleted =
    "该玩法可能被删除,建议您删除此快捷或对玩法进行检测重新添加快捷！";

inline constexpr const char* SaleNotInteger = "对不起，销售金额必须为一整数！";
// Names two possible causes, an issue that already exists or bad input, so it does not tell the
// user which one applied.
inline constexpr const char* AddIssueFailed =
    "对不起，彩票期号信息添加失败！\r\n请检查是否该期数据已经存在，或者数据输入错误。";
inline constexpr const char* SaveIssueFailed = "对不起，本期数据保存失败！";
inline constexpr const char* AskClearMedia = "确实要删除本期所有媒体数据吗？";
inline constexpr const char* AddMediaFailed = "添加失败，可能本期已经有同名媒体数据存在！";

inline constexpr const char* InsertRuleFailed = "插入玩法规则表出现错误!";
inline constexpr const char* UpdateRuleFailed = "更新玩法规则表出现错误!";
inline constexpr const char* SaveDone = "保存成功!";
inline constexpr const char* SaveFailed = "保存失败!";
inline constexpr const char* DeleteDone = "删除成功。";
inline constexpr const char* DeleteFailed = "删除失败。";

inline constexpr const char* UnknownIssue = "对不起，当前彩票没有该期号！";
inline constexpr const char* DrawFileUnreadable = "对不起，无法读取开奖记录文件！";
inline constexpr const char* DrawFileUnwritable = "对不起，开奖记录文件保存失败！";
inline constexpr const char* DatabaseOpenFailed = "对不起，彩票数据库打开失败！";

inline std::string AskClearIssues(const std::string& lotteryName) {
    return "确实要删除 [" + lotteryName + "] 全部彩票期号和开奖数据吗？\r\n" +
           "数据删除后将无法恢复，请谨慎使用！";
}
inline std::string ExportDone(int count) {
    return "开奖记录导出完毕，本次共成功保存 " + std::to_string(count) + " 条记录！";
}
// Promises that the database is unchanged, so it fits only an import that wrote nothing.
inline constexpr const char* ImportNothingStored = "开奖记录未导入，数据库未被改动。";
inline std::string AskDeleteIssue(const std::string& issue) {
    return "确实要删除第 " + issue + " 期的期号和开奖数据吗？\r\n数据删除后将无法恢复！";
}
// The closing "！" is added here, so a reason that ends in its own punctuation would show both.
inline std::string DrawRefused(const std::string& reason) {
    return "对不起，开奖数据输入错误：" + reason + "！";
}
// Carries one line number and one reason however many lines were skipped: (3, 12, "x") gives "另有 3
// 行未导入，第 12 行：x". Unlike DrawRefused, nothing follows the reason.
inline std::string ImportSkipped(int skipped, int firstLine, const std::string& reason) {
    return "另有 " + std::to_string(skipped) + " 行未导入，第 " + std::to_string(firstLine) +
           " 行：" + reason;
}
inline std::string ImportDone(int count) {
    return "开奖记录导入完毕，本次共成功导入 " + std::to_string(count) + " 条记录！";
}

} // namespace jdx::msg
