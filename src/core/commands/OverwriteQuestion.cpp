#include "core/commands/OverwriteQuestion.h"

namespace jdx {
namespace {

std::string Shown(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return (ec ? file : absolute.lexically_normal()).string();
}

} // namespace

std::string OverwriteQuestion(const std::filesystem::path& file) {
    return "该文件已经存在,确实要覆盖吗？\r\n" + Shown(file);
}

bool MayReplace(IUserPrompt& prompt, const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return true;
    return prompt.Ask(OverwriteQuestion(file), TAskButtons::YesNo, TMsgButton::No) ==
           TMsgButton::Yes;
}

TCommandResult FileKept(const std::filesystem::path& file) {
    TCommandResult result = TCommandResult::Cancelled(TMsg::FileKept, TMsgKind::Terminal);
    result.Args = {Shown(file)};
    return result;
}

} // namespace jdx
