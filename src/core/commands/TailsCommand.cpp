#include "core/commands/TailsCommand.h"

#include "core/commands/OverwriteQuestion.h"
#include "core/commands/StoreCommands.h"

#include "core/shell/Progress.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <unordered_set>

namespace jdx {
namespace {

constexpr const char* TailRunning = "正在进行转换，请稍等 ...";
// The conversion reports its position every this many tickets.
constexpr int64_t TailStep = 256;

} // namespace

bool TailStrings(const std::filesystem::path& store, std::vector<std::string>& tails,
                 IProgress& progress) {
    TStoreReader reader;
    if (reader.Open(store) != TStoreState::Ok)
        return false;
    progress.SetMessage(TailRunning);
    progress.SetMax(reader.RecordCount());
    progress.SetPosition(0);
    std::unordered_set<std::string> seen;
    std::string_view record;
    for (int64_t i = 0; reader.Next(record); ++i) {
        if (i % TailStep == 0) {
            progress.SetPosition(i);
            if (progress.Cancelled())
                return false;
        }
        const std::string ticket(record);
        std::string tail;
        for (int n = 1, count = TLtcResult::NumberCount(ticket); n <= count; ++n)
            tail += TLtcResult::NumberAt(ticket, n).back();
        if (!tail.empty() && seen.insert(tail).second)
            tails.push_back(std::move(tail));
    }
    progress.Close();
    return !reader.Failed();
}

TCommandResult TTailsCommand::Execute(TWorkspace& workspace) const {
    if (auto refused = RefuseWithoutTickets(workspace.StorePath()))
        return *refused;
    if (!MayReplace(workspace.Prompt(), File))
        return FileKept(File);
    std::vector<std::string> tails;
    const bool complete = TailStrings(workspace.StorePath(), tails, workspace.Progress());
    workspace.Progress().Close();
    if (!complete)
        return TCommandResult::Cancelled(TMsg::None);
    if (!TLtcResult::SaveTickets(File, tails, 1))
        return TCommandResult::Failed(TMsg::StoreSaveFailed);
    return TCommandResult::Done(TMsg::TailsSaved);
}

} // namespace jdx
