// store count / page / export / import / append / sort / shuffle / clear / split: the
// ticket store commands of the result menu on the command line.
#include "cli/CliCommand.h"

#include "core/filters/UnDoList.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"

#include <filesystem>

namespace jdx::cli {
namespace {

constexpr const char* SavedText = "投注结果保存成功！";
constexpr const char* SaveFailedText = "对不起，投注结果保存失败！";
constexpr const char* SplitDeclinedText = "分解复式操作被取消，投注结果未被改动。";

std::filesystem::path Store() {
    return DataHome().Work(CurStoreName);
}

// Every command that rewrites the store takes its undo snapshot here, first.
void BeforeStoreRewrite() {
    TakeStoredSnapshot();
}

// A store that is there but cannot be read ends the command with the damage message.
void RefuseDamaged() {
    if (InspectStore(Store()) == TStoreState::Damaged)
        TShareFunc::Refuse(StoreDamagedText);
}

void RequireStore() {
    if (!TLtcResult::StoreExists(false))
        TShareFunc::Refuse(StoreEmptyText);
    RefuseDamaged();
}

// What the list shows after a rewrite: the fresh count.
int PrintCount() {
    PrintInfo(std::to_string(TLtcResult::TicketCountOf(Store())));
    return 0;
}

int Count() {
    RefuseDamaged();
    return PrintCount();
}

int Page(int page) {
    std::vector<std::string> lines;
    if (!TLtcResult::ReadPage(lines, Store(), page))
        TShareFunc::Refuse(StoreDamagedText);
    for (const std::string& line : lines)
        PrintInfo(line);
    return 0;
}

int Export(const std::filesystem::path& file) {
    RequireStore();
    const int kind = UpperAscii(file.extension().string()) == ".TXT" ? 1 : 2;
    if (!TLtcResult::ExportFile(file, Store(), kind))
        TShareFunc::Refuse(SaveFailedText);
    TShareFunc::ShowInfo(SavedText);
    return 0;
}

int Import(const std::filesystem::path& file) {
    BeforeStoreRewrite();
    TTicketFileReport report;
    if (!TLtcResult::ImportFile(file, Store(), &report))
        TShareFunc::Refuse(report.FailureText());
    if (!report.Complete())
        TShareFunc::ShowWarning(report.Message());
    return PrintCount();
}

int Append(const std::filesystem::path& file, bool duplicates) {
    BeforeStoreRewrite();
    TTicketFileReport report;
    if (TLtcResult::AppendFile(file, duplicates, Store(), &report) < 0)
        TShareFunc::Refuse(report.FailureText());
    if (!report.Complete())
        TShareFunc::ShowWarning(report.Message());
    return PrintCount();
}

// sort and shuffle: an existing, readable store rewritten by one operation.
int Rewrite(bool (*operation)(const std::filesystem::path&, int*)) {
    RequireStore();
    BeforeStoreRewrite();
    int errorNumber = 0;
    if (!operation(Store(), &errorNumber))
        TShareFunc::Refuse(errorNumber != 0 ? WriteFailureText(errorNumber)
                                            : std::string(StoreDamagedText));
    return PrintCount();
}

int Clear() {
    BeforeStoreRewrite();
    if (!TLtcResult::ClearStore(Store()))
        TShareFunc::Refuse(SaveFailedText);
    return PrintCount();
}

struct TStoreArgs {
    int Page = 1;
    std::string File;
    bool Duplicates = false;
};

TCliRegistrar StoreGroup([](CLI::App& app, TCliAction& chosen) {
    static TStoreArgs args;
    CLI::App* store = app.add_subcommand("store", "the ticket store ~CurTZ.ltc");
    store->require_subcommand(1);
    store->add_subcommand("count", "the store's ticket count")->callback([&chosen] {
        chosen = Count;
    });
    CLI::App* page = store->add_subcommand("page", "page N as the ticket list shows it");
    page->add_option("N", args.Page, "page number, from 1")->required();
    page->callback([&chosen] { chosen = [] { return Page(args.Page); }; });

    CLI::App* exp = store->add_subcommand("export", "保存投注: .txt as text, else a store copy");
    exp->add_option("FILE", args.File)->required();
    exp->callback([&chosen] { chosen = [] { return Export(args.File); }; });

    CLI::App* imp = store->add_subcommand("import", "调出投注结果: .txt tickets or a store file");
    imp->add_option("FILE", args.File)->required();
    imp->callback([&chosen] { chosen = [] { return Import(args.File); }; });

    CLI::App* append = store->add_subcommand("append", "追加: add the tickets of a file");
    append->add_option("FILE", args.File)->required();
    append->add_flag("--duplicates", args.Duplicates, "also tickets already in the store");
    append->callback([&chosen] { chosen = [] { return Append(args.File, args.Duplicates); }; });

    store->add_subcommand("sort", "投注结果排序")->callback([&chosen] {
        chosen = [] {
            return Rewrite([](const std::filesystem::path& f, int* error) {
                return TLtcResult::SortStore(f, error);
            });
        };
    });
    store->add_subcommand("shuffle", "乱序重排")->callback([&chosen] {
        chosen = [] {
            return Rewrite([](const std::filesystem::path& f, int* error) {
                return TLtcResult::ShuffleStore(f, 0, error);
            });
        };
    });
    store->add_subcommand("split", "分解复式")->callback([&chosen] {
        chosen = [] {
            RequireStore();
            BeforeStoreRewrite();
            int errorNumber = 0;
            const auto outcome = TLtcResult::SplitStore(Store(), &errorNumber);
            if (outcome != TLtcResult::TSplitOutcome::Done)
                TShareFunc::Refuse(outcome == TLtcResult::TSplitOutcome::Declined
                                       ? std::string(SplitDeclinedText)
                                       : TLtcResult::SplitMessage(outcome, errorNumber));
            return PrintCount();
        };
    });
    store->add_subcommand("clear", "全部清除")->callback([&chosen] { chosen = Clear; });
});

} // namespace
} // namespace jdx::cli
