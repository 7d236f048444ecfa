#pragma once
// The filter run: every ticket of the store is kept in "~CurTZ.ltc" or moved to
// "~FltTZ.ltc". Both files are written beside the old ones and renamed into place when the
// run ends (also after a cancel), so an error or a crash mid-run leaves the previous store.
#include "core/filters/FilterFactoryBase.h"
#include "core/tickets/TicketCheck.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace jdx {

class TReleaseLater;

// The messages of the filter command, in one place.
namespace FilterText {
inline constexpr const char* NoStore = "对不起，请先进行投注操作！";
inline constexpr const char* NoFilters = "对不起，请先设置过滤条件！";
inline constexpr const char* StoreVanished = "投注结果为空，请先进行投注操作！";
inline constexpr const char* BadCondition = "过滤条件设置错误，过滤操作被取消！";
inline constexpr const char* Cancelled = "过滤操作被取消！";
inline constexpr const char* CollectFailed = "对不起，生成过滤对象时发生错误！";
inline constexpr const char* RunFailed = "FilterResult执行出错";
inline constexpr const char* BetFailed = "对不起，原单处理条件设置错误！";
inline constexpr const char* Progress = "正在进行过滤处理，请稍等 ...";
inline constexpr const char* NoneKept = "特别提醒：请检查您的过滤条件设置是否正确！\r\n原因分析：您"
                                        "可以使用过滤校验功能对过滤条件进行检验！";
inline constexpr const char* SomeKept =
    "特别提醒：\r\n使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！";
} // namespace FilterText

// Progress and message processing happen every this many tickets.
inline constexpr int FilterProgressStep = 500;

enum class TFilterOutcome { NotRun, Done, Cancelled, Failed };

class TFilterRun {
public:
    explicit TFilterRun(TFilterFactoryBase& registry);

    // The working folder (default: that of the registry's session).
    std::filesystem::path WorkDir;
    // 0: one worker per core; 1: the single-thread stream.
    int Threads = 0;
    // Shows page 1 of the store again after a run.
    std::function<void()> ReloadList;
    // When given, frees the files the run replaces after the command's other steps have begun.
    TReleaseLater* Replaced = nullptr;
    // The game whose numbers the store's records may hold: a record with another makes the
    // store damaged (none: not checked).
    const TLotteryInfo* Game = nullptr;
    // Off: a cancelled run drops both new files and leaves the previous ones.
    bool CommitCancelled = true;
    std::string ProgressMessage = FilterText::Progress;

    // listEmpty: the ticket list shows no ticket; countBefore: the result count as shown.
    std::string RunFilter(bool listEmpty, const std::string& countBefore);
    std::string FilterStore(const std::string& countBefore);

    TFilterOutcome Outcome() const { return FOutcome; }
    const TFilterFactoryBase& Registry() const { return FRegistry; }
    int64_t KeptCount() const { return FKept; }
    int64_t RemovedCount() const { return FRemoved; }
    // Tickets judged (all of them unless the run was cancelled).
    int64_t Processed() const { return FProcessed; }

private:
    // The registry's session shows the run.
    IProgress& Progress() const { return FRegistry.Session().Progress(); }
    std::filesystem::path Work(const char* name) const;
    int WorkerCount() const;
    void Stream(class TStoreReader& reader, class TStoreWriter& kept, class TStoreWriter& removed);
    void StreamParallel(TStoreReader& reader, TStoreWriter& kept, TStoreWriter& removed,
                        int workers);

    TFilterFactoryBase& FRegistry;
    std::optional<TTicketCheck> FCheck; // of Game
    TFilterOutcome FOutcome = TFilterOutcome::NotRun;
    int64_t FKept = 0;
    int64_t FRemoved = 0;
    int64_t FProcessed = 0;
};

} // namespace jdx
