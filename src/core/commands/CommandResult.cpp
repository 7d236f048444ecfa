#include "core/commands/CommandResult.h"

#include "core/filters/UnDoList.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/HomeLock.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/StoreFile.h"

#include <cstring>

namespace jdx {

// The braces fill the struct by position, so here and in the other factories the values must
// follow the field order of TCommandResult. Without a message the kind drops to None, whatever the
// caller passed; a plain Done() is therefore silent although its default kind is Info.
TCommandResult TCommandResult::Done(TMsg message, std::vector<std::string> args, TMsgKind kind) {
    return {TOutcome::Done,
            message,
            std::move(args),
            message == TMsg::None ? TMsgKind::None : kind,
            -1,
            {}};
}

// The kind is fixed to Warning, as in Failed, so the message passed decides whether anything is
// shown.
TCommandResult TCommandResult::Refused(TMsg message, std::vector<std::string> args) {
    return {TOutcome::Refused, message, std::move(args), TMsgKind::Warning, -1, {}};
}

TCommandResult TCommandResult::Failed(TMsg message, std::vector<std::string> args) {
    return {TOutcome::Failed, message, std::move(args), TMsgKind::Warning, -1, {}};
}

TCommandResult TCommandResult::Cancelled(TMsg message, TMsgKind kind) {
    return {
        TOutcome::Cancelled, message, {}, message == TMsg::None ? TMsgKind::None : kind, -1, {}};
}

TCommandResult TCommandResult::WriteFailed(int errorNumber, TMsg otherwise,
                                           std::vector<std::string> args) {
    TCommandResult result =
        IsDiskFullError(errorNumber) ? Failed(TMsg::DiskFull) : Failed(otherwise, std::move(args));
    if (errorNumber != 0)
        result.Detail = std::strerror(errorNumber);
    return result;
}

std::string MessageText(TMsg message, const std::vector<std::string>& args) {
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : std::string(); };
    switch (message) {
    case TMsg::None:
        return {};
    case TMsg::StoreEmpty:
        return StoreEmptyText;
    case TMsg::StoreDamaged:
        return StoreDamagedText;
    case TMsg::StoreSaved:
        return "投注结果保存成功！";
    case TMsg::StoreSaveFailed:
        return "对不起，投注结果保存失败！";
    case TMsg::TicketInvalid:
        return "对不起，请正确设置投注结果！";
    case TMsg::FileKept:
        return "该文件已经存在，没有覆盖：\r\n" + arg(0);
    case TMsg::TailsSaved:
        return "保存投注尾数成功！";
    case TMsg::RandSelectDone:
        return "随机选注完成！\r\n经随机选注后注数为：" + arg(0) + " 注" + "\r\n\r\n" +
               "随机选注后的投注结果将无法保证中奖，请谨慎使用！";
    case TMsg::BetPositionRefused:
        return "对不起，位势选号不能跟缩水投注组合使用！";
    case TMsg::BetSettingsError:
        return "对不起，投注条件设置错误！";
    case TMsg::RegenerateSettingsError:
        return "对不起，原单处理条件设置错误！";
    case TMsg::BetPlanLoadFailed:
        return "投注方案调出失败，请检查文件是否正确！";
    case TMsg::BetReason:
    case TMsg::Text:
        return arg(0);
    case TMsg::BetDone:
        return "投注原式: " + arg(0) + "\r\n" + "处理后为: " + arg(1) + " 注" + "\r\n\r\n" +
               "您可以使用条件过滤对投注结果进行进一步优化。";
    case TMsg::ShrinkEmpty:
        return "投注结果为空，请先进行投注操作！";
    case TMsg::ShrinkCancelled:
        return "缩水操作被用户取消！";
    case TMsg::ShrinkDone:
        return "缩水处理前：" + arg(0) + " 注\r\n缩水处理后：" + arg(1) + " 注";
    case TMsg::UndoNothing:
        return "对不起，没有可以恢复的投注结果！";
    case TMsg::UndoFailed:
        return "打开文件失败！\r\n文件格式错误或文件已损坏！";
    case TMsg::UndoSnapshotFailed:
        return UndoSnapshotFailedText;
    case TMsg::UndoDone:
        return "投注结果已恢复到上一步，共 " + arg(0) + " 注。";
    case TMsg::HomeBusy:
        return HomeBusyText;
    case TMsg::DiskFull:
        return DiskFullText;
    case TMsg::LotteryUnknown:
        return msg::LotteryMaybeDeleted;
    case TMsg::IssueUnknown:
        return msg::UnknownIssue + (arg(0).empty() ? std::string() : "\r\n期号：" + arg(0));
    case TMsg::DrawDeleteFailed:
        return "对不起，删除开奖记录失败！";
    case TMsg::DrawDeleted:
        return "第" + arg(0) + "期的开奖记录已删除。";
    case TMsg::DrawNotDeleted:
        return "第" + arg(0) + "期的开奖记录没有删除。";
    case TMsg::SettingsNotSaved:
        return "对不起，保存设置失败！" + (arg(0).empty() ? std::string() : "\r\n" + arg(0));
    case TMsg::DataNetworkFailed:
        return "网络连接失败，请确认您的计算机已经接入互联网或稍后再试！\r\n\r\n如果您使用代理服务"
               "器连接，请在[系统设置]"
               "里设置代理服务器信息！\r\n如果您通过局域网连接，请与局域网管理"
               "员联系确保数据下载权限！\r\n如果您安装了防火墙软件，请关闭后重试！";
    case TMsg::DataUpdateFailed:
        return "对不起，数据更新失败！\r\n请检查网络连接是否正常，或请稍后再试！";
    case TMsg::DataLatestNothing:
        return "彩票数据更新完毕，但本次未更新任何数据！\r\n可能您的彩票期号已经更新，或者服务商未"
               "提供最新数据下载！";
    case TMsg::DataLatestDone:
        return "彩票期号及开奖数据更新成功，感谢使用！";
    case TMsg::DataHistoryNothing:
        return "对不起，历史开奖结果更新失败！\r\n可能您的历史开奖结果已经是完整的，或者服务器未提"
               "供历史数据下载！";
    case TMsg::DataHistoryDone:
        return "恭喜，历史开奖结果更新成功！";
    case TMsg::DataRulesNothing:
        return "对不起，更新彩票玩法失败！\r\n可能您的彩票玩法已经更新，或者服务器未提供最新数据下"
               "载！";
    case TMsg::DataRulesDone:
        return "恭喜，彩票玩法在线升级成功！";
    case TMsg::DataNoIssueServer:
        return "未搜索到当前可用的服务器，请稍候再试!!";
    case TMsg::DataNotFound:
        return "对不起，数据服务器上没有这个文件：" + arg(0) +
               "\r\n可能服务商尚未提供该数据，请稍后再试！";
    case TMsg::DataServerError:
        return "对不起，数据服务器出错（HTTP " + arg(0) + "），未能下载：" + arg(1) +
               "\r\n请稍后再试！";
    case TMsg::DataStalled:
        return "对不起，数据服务器长时间没有传来数据，下载已中止：" + arg(0) + "\r\n请稍后再试！";
    case TMsg::DataTimedOut:
        return "对不起，文件下载超时，下载已中止：" + arg(0) +
               "\r\n请检查网络连接的速度，或稍后再试！";
    case TMsg::DataTooLarge:
        return "对不起，文件超过了允许的大小（" + arg(1) + " KB），下载已中止：" + arg(0);
    case TMsg::DataNotSaved:
        return "对不起，下载的文件无法保存：" + arg(0) + "\r\n请检查磁盘空间和数据目录的权限！";
    case TMsg::DataCancelled:
        return "数据下载已被用户取消！";
    case TMsg::DataTooManyAddresses:
        return "对不起，数据服务器的回复列出了过多的数据文件（多于 " + arg(0) +
               " 个），已拒绝下载！";
    case TMsg::DataScriptFailed:
        return "数据脚本执行失败，未更新任何数据：" + arg(0) + "\r\n" + arg(1);
    case TMsg::DataScriptTimedOut:
        return "对不起，数据脚本运行超过了 " + arg(1) + " 秒，已撤销它的全部修改：" + arg(0);
    case TMsg::BacktestRange:
        return "对不起，起始期号不能大于截止期号！";
    case TMsg::BacktestNoDraws:
        return "对不起，" + arg(0) + " 至 " + arg(1) + " 期之间没有开奖记录！";
    case TMsg::BacktestPrice:
        return "对不起，请正确设置每注金额！";
    case TMsg::BacktestCancelled:
        return "历史回测被取消！";
    }
    return {};
}

void RenderResult(const TCommandResult& result, IUserPrompt& prompt) {
    if (result.Message == TMsg::None || result.Kind == TMsgKind::None ||
        result.Kind == TMsgKind::Terminal)
        return;
    const std::string text = MessageText(result);
    if (result.Kind == TMsgKind::Info)
        prompt.ShowInfo(text);
    else
        prompt.ShowWarning(text);
}

} // namespace jdx
