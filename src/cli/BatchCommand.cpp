// batch run: "批量方案过滤" for a ".byb" plan list, "批量批量方案过滤" for a ".bbb" list of
// batches, with the file's window unless the command line gives one.
#include "cli/CliCommand.h"

#include "core/commands/BatchCommand.h"
#include "core/filters/UnDoList.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"

#include <filesystem>

namespace jdx::cli {
namespace {

constexpr const char* ListLoadFailed = "批量过滤方案文件调出失败，请检查文件是否正确！";

struct TBatchArgs {
    std::string File;
    std::string Window;
    bool NoWindow = false;
};

// "MIN-MAX" of two integers.
bool ParseWindow(const std::string& text, int32_t& low, int32_t& high) {
    const size_t dash = text.find('-', 1);
    int a = 0;
    int b = 0;
    if (dash == std::string::npos || !ParseInt(Trim(text.substr(0, dash)), a) ||
        !ParseInt(Trim(text.substr(dash + 1)), b))
        return false;
    low = a;
    high = b;
    return true;
}

int RunBatch(const TBatchArgs& args) {
    TBatchInput input;
    input.Kind = BatchKindOf(args.File);
    if (!input.List.Load(args.File)) {
        PrintWarning(ListLoadFailed);
        return 1;
    }
    if (args.NoWindow) {
        input.List.WindowOn = false;
    } else if (!args.Window.empty()) {
        input.List.WindowOn = true;
        if (!ParseWindow(args.Window, input.List.WindowMin, input.List.WindowMax)) {
            PrintWarning("--window: \"" + args.Window + "\" is not MIN-MAX");
            return 2;
        }
    }
    input.TakeSnapshot = [] { return TakeStoredSnapshot(); };
    const TBatchResult result = TBatchCommand::Execute(input);
    if (result.Outcome == TBatchOutcome::Done) {
        PrintInfo(result.Message);
        return 0;
    }
    if (!result.Message.empty())
        PrintWarning(result.Message);
    return 1;
}

TCliRegistrar Batch([](CLI::App& app, TCliAction& chosen) {
    static TBatchArgs args;
    auto* batch = app.add_subcommand("batch", "batch filtering with several plans");
    batch->require_subcommand(1);
    auto* run =
        batch->add_subcommand("run", "\"批量方案过滤\" (.byb) or \"批量批量方案过滤\" (.bbb)");
    run->add_option("FILE", args.File, "plan list (.byb) or list of batches (.bbb)")->required();
    auto* window = run->add_option("--window", args.Window, "the batch window MIN-MAX");
    run->add_flag("--no-window", args.NoWindow, "switch the batch window off")->excludes(window);
    run->callback([&chosen] { chosen = [] { return RunBatch(args); }; });
});

} // namespace
} // namespace jdx::cli
