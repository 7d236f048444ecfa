#include "core/filters/UnDoList.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/MultiFileCommit.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace jdx {
namespace {

constexpr const char* StateFileName = "~undo.state";

std::filesystem::path StateFile(const TShellSession& session) {
    return session.AppPath(StateFileName);
}

TUnDoList LoadStored(TShellSession& session) {
    TUnDoList list(session);
    list.SetDepth(list.DepthSetting());
    list.RestoreState(TShareFunc::ReadTextFile(StateFile(session)));
    return list;
}

// A complete temporary of the ring position of list, for a commit; empty on failure.
std::filesystem::path StateTemporary(const TShellSession& session, const TUnDoList& list,
                                     int& errorNumber) {
    TAtomicFile file(StateFile(session));
    std::filesystem::path temp;
    if (file.Open() && file.Write(list.StateText()))
        temp = file.Release();
    if (temp.empty())
        errorNumber = file.LastErrno();
    return temp;
}

// Puts what file holds at target, never half-copied.
bool Replace(const std::filesystem::path& file, const std::filesystem::path& target) {
    const std::filesystem::path temp = ShareAside(file, target);
    return !temp.empty() && DurableRename(temp, target);
}

} // namespace

TUnDoList::TUnDoList(TShellSession& session) : FSession(session) {
    BuildFiles();
}

void TUnDoList::BuildFiles() {
    FFiles.clear();
    for (int k = 1; k <= FDepth; ++k)
        FFiles.push_back(FSession.AppPath("~undo" + std::to_string(k) + ".int"));
}

void TUnDoList::SetDepth(int settingValue) {
    const int depth = settingValue < 2 ? 1 : settingValue - 1;
    if (depth != FDepth) {
        FDepth = depth;
        FNext = 0;
        FNewest = -1;
        FWrapped = false;
        FAvailable = 0;
        FNoStore.assign(static_cast<size_t>(depth), '0');
    }
    BuildFiles();
}

std::filesystem::path TUnDoList::StoreFile() const {
    return FSession.Work(CurStoreName);
}

int TUnDoList::DepthSetting() const {
    // Below 2 is no depth the dialog lets one store: the dialog then shows the default.
    const int stored = FSession.Settings().ReadInteger(SysSection, "RecordEdit", 0);
    return stored < 2 ? DefaultDepth + 1 : std::min(stored, MaxRecordEdit + 1);
}

void TUnDoList::Advance(bool store) {
    FNoStore[static_cast<size_t>(FNext)] = store ? '0' : '1';
    FNewest = FNext;
    FNext = (FNext + 1) % FDepth;
    if (FNext == 0)
        FWrapped = true;
    if (FAvailable < FDepth)
        ++FAvailable;
}

std::filesystem::path TUnDoList::RestoredStore(int& errorNumber) const {
    errorNumber = 0;
    if (FAvailable <= 0)
        return {};
    if (FNoStore[static_cast<size_t>(FNewest)] == '1') {
        TAtomicFile file(StoreFile());
        const auto empty = TStoreHeader{}.Encode();
        std::filesystem::path temp;
        if (file.Open() && file.Write(std::string_view(empty.data(), empty.size())))
            temp = file.Release();
        if (temp.empty())
            errorNumber = file.LastErrno();
        return temp;
    }
    const std::filesystem::path& slot = FFiles[static_cast<size_t>(FNewest)];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(slot, ec))
        return {};
    return ShareAside(slot, StoreFile(), &errorNumber);
}

void TUnDoList::StepBack() {
    // The next snapshot goes after the one now newest, so undone ones are not stepped back
    // into later.
    FNext = FNewest;
    FNewest = Previous(FNewest);
    --FAvailable;
}

bool TUnDoList::TakeSnapshot() {
    std::error_code ec;
    const bool store = std::filesystem::is_regular_file(StoreFile(), ec);
    if (store && !Replace(StoreFile(), NextSlot()))
        return false;
    Advance(store);
    return store;
}

bool TUnDoList::Undo(bool* restored) {
    if (FAvailable <= 0)
        return false;
    int failure = 0;
    const std::filesystem::path store = RestoredStore(failure);
    if (failure != 0 || (!store.empty() && !DurableRename(store, StoreFile())))
        throw std::runtime_error("cannot restore " + StoreFile().string());
    if (restored)
        *restored = !store.empty();
    StepBack();
    return FAvailable > 0;
}

std::string TUnDoList::StateText() const {
    std::ostringstream out;
    out << FDepth << ' ' << FNext << ' ' << FNewest << ' ' << (FWrapped ? 1 : 0) << ' '
        << FAvailable << ' ' << FNoStore << '\n';
    return out.str();
}

bool TUnDoList::RestoreState(const std::string& text) {
    std::istringstream in(text);
    int depth = 0, next = 0, newest = 0, wrapped = 0, available = 0;
    if (!(in >> depth >> next >> newest >> wrapped >> available))
        return false;
    // A state written with another depth, or damaged, is no ring to step back in. A state
    // of before the steps without a store were marked has no marks.
    std::string noStore;
    if (!(in >> noStore))
        noStore.assign(static_cast<size_t>(std::max(depth, 0)), '0');
    if (depth != FDepth || next < 0 || next >= depth || newest < -1 || newest >= depth ||
        available < 0 || available > depth || (available > 0 && newest < 0) ||
        noStore.size() != static_cast<size_t>(depth) ||
        noStore.find_first_not_of("01") != std::string::npos)
        return false;
    FNext = next;
    FNewest = newest;
    FWrapped = wrapped != 0;
    FAvailable = available;
    FNoStore = noStore;
    return true;
}

bool CanUndoStored(TShellSession& session) {
    return LoadStored(session).CanUndo();
}

int StoredUndoSteps(TShellSession& session) {
    return LoadStored(session).Available();
}

TUndoOutcome UndoStored(TShellSession& session, bool* more, int* errorNumber) {
    TUnDoList list = LoadStored(session);
    if (!list.CanUndo())
        return TUndoOutcome::Nothing;
    int failure = 0;
    TMultiFileCommit commit(session.Home().Home);
    std::filesystem::path store = list.RestoredStore(failure);
    if (failure != 0) {
        if (errorNumber)
            *errorNumber = failure;
        return TUndoOutcome::Failed;
    }
    const bool restored = !store.empty();
    if (restored)
        commit.Add(std::move(store), list.StoreFile());
    list.StepBack();
    const std::filesystem::path state = StateTemporary(session, list, failure);
    bool committed = false;
    if (!state.empty()) {
        commit.Add(state, StateFile(session));
        committed = commit.Commit();
        failure = commit.LastErrno();
    }
    if (!committed) {
        if (errorNumber)
            *errorNumber = failure;
        return TUndoOutcome::Failed;
    }
    if (more)
        *more = list.CanUndo();
    return restored ? TUndoOutcome::Done : TUndoOutcome::Missing;
}

TStoredUndoStep::TStoredUndoStep(TShellSession& session) : FSession(session) {}

TStoredUndoStep::~TStoredUndoStep() {
    Settle();
}

TSnapshotResult TStoredUndoStep::Begin() {
    Settle();
    FErrno = 0;
    TUnDoList list = LoadStored(FSession);
    const std::filesystem::path store = list.StoreFile();
    FPin = ::open(store.c_str(), O_RDONLY | O_CLOEXEC);
    auto commit = std::make_unique<TMultiFileCommit>(FSession.Home().Home);
    commit->WhenReplaced(store);
    std::error_code ec;
    const bool hadStore = std::filesystem::is_regular_file(store, ec);
    if (hadStore) {
        std::filesystem::path snapshot = ShareAside(store, list.NextSlot(), &FErrno);
        if (snapshot.empty())
            return TSnapshotResult::Failed;
        commit->Add(std::move(snapshot), list.NextSlot());
    }
    list.Advance(hadStore);
    std::filesystem::path state = StateTemporary(FSession, list, FErrno);
    if (state.empty())
        return TSnapshotResult::Failed; // the commit removes the snapshot
    commit->Add(std::move(state), StateFile(FSession));
    if (!commit->Prepare()) {
        FErrno = commit->LastErrno();
        return TSnapshotResult::Failed;
    }
    FCommit = std::move(commit);
    return hadStore ? TSnapshotResult::Taken : TSnapshotResult::NoStore;
}

bool TStoredUndoStep::Settle(TReleaseLater* replaced) {
    const bool taken = FCommit && FCommit->Settle(replaced);
    FCommit.reset();
    if (FPin >= 0)
        ::close(FPin);
    FPin = -1;
    return taken;
}

} // namespace jdx
