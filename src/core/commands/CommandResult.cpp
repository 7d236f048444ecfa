#include "core/commands/CommandResult.h"

#include "core/filters/UnDoList.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/HomeLock.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/StoreFile.h"

#include <cstring>

namespace jdx {

TCommandResult TCommandResult::Done(TMsg message, std::vector<std::string> args, TMsgKind kind) {
    return {TOutcome::Done,
            message,
            std::move(args),
            message == TMsg::None ? TMsgKind::None : kind,
            -1,
            {}};
}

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
    case TMsg::HomeBusy:
        return HomeBusyText;
    case TMsg::DiskFull:
        return DiskFullText;
    case TMsg::LotteryUnknown:
        return msg::LotteryMaybeDeleted;
    case TMsg::IssueUnknown:
        return msg::UnknownIssue;
    case TMsg::DrawDeleteFailed:
        return "对不起，删除开奖记录失败！";
    case TMsg::SettingsNotSaved:
        return "对不起，保存设置失败！" + (arg(0).empty() ? std::string() : "\r\n" + arg(0));
    }
    return {};
}

void RenderResult(const TCommandResult& result, IUserPrompt& prompt) {
    if (result.Message == TMsg::None || result.Kind == TMsgKind::None)
        return;
    const std::string text = MessageText(result);
    if (result.Kind == TMsgKind::Info)
        prompt.ShowInfo(text);
    else
        prompt.ShowWarning(text);
}

} // namespace jdx
