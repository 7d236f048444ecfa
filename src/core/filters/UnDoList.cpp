#include "core/filters/UnDoList.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/ReleaseLater.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace jdx {
namespace {

constexpr const char* StateFileName = "~undo.state";
constexpr const char* PendingFileName = "~undo.pending";

// A snapshot or a restored store is never left half-copied.
bool CopyAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return false;
    TAtomicFile out(to);
    if (!out.Open())
        return false;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() > 0 && !out.Write(buffer.data(), static_cast<size_t>(in.gcount())))
            return false;
    }
    return !in.bad() && out.Commit();
}

// The store is never rewritten in place: every change writes a new file and renames it
// over the store. A snapshot can therefore share the store's file through a second link,
// which costs no copy; where links are not possible it is copied.
bool SnapshotAtomically(const std::filesystem::path& store, const std::filesystem::path& slot) {
    const std::filesystem::path linked = slot.string() + ".link";
    std::error_code ec;
    std::filesystem::remove(linked, ec);
    std::filesystem::create_hard_link(store, linked, ec);
    if (!ec) {
        std::filesystem::rename(linked, slot, ec);
        if (!ec)
            return true;
        std::filesystem::remove(linked, ec);
    }
    return CopyAtomically(store, slot);
}

std::filesystem::path StateFile(const TShellSession& session) {
    return session.AppPath(StateFileName);
}

TUnDoList LoadStored(TShellSession& session) {
    TUnDoList list(session);
    list.SetDepth(list.DepthSetting());
    list.RestoreState(TShareFunc::ReadTextFile(StateFile(session)));
    return list;
}

bool SaveStored(const TShellSession& session, const TUnDoList& list) {
    return AtomicWriteFile(StateFile(session), list.StateText(), nullptr);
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
    }
    BuildFiles();
}

std::filesystem::path TUnDoList::StoreFile() const {
    return FSession.Work(CurStoreName);
}

std::filesystem::path TUnDoList::PendingFile() const {
    return FSession.AppPath(PendingFileName);
}

int TUnDoList::DepthSetting() const {
    // Below 2 is no depth the dialog lets one store: the dialog then shows the default.
    const int stored = FSession.Settings().ReadInteger(SysSection, "RecordEdit", 0);
    return stored < 2 ? DefaultDepth + 1 : std::min(stored, MaxRecordEdit + 1);
}

TSnapshotResult TUnDoList::Snapshot() {
    const TSnapshotResult result = PrepareSnapshot();
    if (result != TSnapshotResult::Failed && !CommitSnapshot())
        return TSnapshotResult::Failed;
    return result;
}

TSnapshotResult TUnDoList::PrepareSnapshot() {
    std::error_code ec;
    std::filesystem::remove(PendingFile(), ec);
    FPendingStore = std::filesystem::is_regular_file(StoreFile(), ec);
    if (!FPendingStore)
        return TSnapshotResult::NoStore;
    // The store is only ever replaced by a rename, so a link keeps the old tickets.
    if (!SnapshotAtomically(StoreFile(), PendingFile())) {
        std::filesystem::remove(PendingFile(), ec);
        return TSnapshotResult::Failed;
    }
    return TSnapshotResult::Taken;
}

bool TUnDoList::CommitSnapshot(TReleaseLater* replaced) {
    const std::filesystem::path& slot = FFiles[static_cast<size_t>(FNext)];
    std::error_code ec;
    if (FPendingStore) {
        if (replaced)
            replaced->Hold(slot);
        std::filesystem::rename(PendingFile(), slot, ec);
        if (replaced)
            replaced->Release();
        if (ec)
            return false;
    } else {
        std::filesystem::remove(slot, ec); // never leave an older snapshot in this slot
    }
    FNewest = FNext;
    FNext = (FNext + 1) % FDepth;
    if (FNext == 0)
        FWrapped = true;
    if (FAvailable < FDepth)
        ++FAvailable;
    return true;
}

void TUnDoList::DropSnapshot() {
    std::error_code ec;
    std::filesystem::remove(PendingFile(), ec);
}

bool TUnDoList::Undo() {
    if (FAvailable <= 0)
        return false;
    const std::filesystem::path& slot = FFiles[static_cast<size_t>(FNewest)];
    std::error_code ec;
    if (std::filesystem::is_regular_file(slot, ec) && !CopyAtomically(slot, StoreFile()))
        throw std::runtime_error("cannot restore " + StoreFile().string());
    // The next snapshot goes after the one now newest, so undone ones are not stepped
    // back into later.
    FNext = FNewest;
    FNewest = Previous(FNewest);
    --FAvailable;
    return FAvailable > 0;
}

std::string TUnDoList::StateText() const {
    std::ostringstream out;
    out << FDepth << ' ' << FNext << ' ' << FNewest << ' ' << (FWrapped ? 1 : 0) << ' '
        << FAvailable << '\n';
    return out.str();
}

bool TUnDoList::RestoreState(const std::string& text) {
    std::istringstream in(text);
    int depth = 0, next = 0, newest = 0, wrapped = 0, available = 0;
    if (!(in >> depth >> next >> newest >> wrapped >> available))
        return false;
    // A state written with another depth, or damaged, is no ring to step back in.
    if (depth != FDepth || next < 0 || next >= depth || newest < -1 || newest >= depth ||
        available < 0 || available > depth || (available > 0 && newest < 0))
        return false;
    FNext = next;
    FNewest = newest;
    FWrapped = wrapped != 0;
    FAvailable = available;
    return true;
}

TSnapshotResult TakeStoredSnapshot(TShellSession& session) {
    TStoredUndoStep step(session);
    const TSnapshotResult result = step.Begin();
    if (result == TSnapshotResult::Failed || !step.Commit())
        return TSnapshotResult::Failed;
    return result;
}

bool CanUndoStored(TShellSession& session) {
    return LoadStored(session).CanUndo();
}

int StoredUndoSteps(TShellSession& session) {
    return LoadStored(session).Available();
}

bool UndoStored(TShellSession& session, bool* more) {
    TUnDoList list = LoadStored(session);
    if (!list.CanUndo())
        return false;
    bool remaining = list.Undo();
    if (!SaveStored(session, list))
        throw std::runtime_error("cannot store the undo ring in " + StateFile(session).string());
    if (more)
        *more = remaining;
    return true;
}

TStoredUndoStep::~TStoredUndoStep() {
    if (FPending)
        LoadStored(FSession).DropSnapshot();
}

TSnapshotResult TStoredUndoStep::Begin() {
    TUnDoList list = LoadStored(FSession);
    const TSnapshotResult result = list.PrepareSnapshot();
    FPending = result != TSnapshotResult::Failed;
    return result;
}

bool TStoredUndoStep::Commit(TReleaseLater* replaced) {
    if (!FPending)
        return false;
    FPending = false;
    TUnDoList list = LoadStored(FSession);
    // The pending copy: is it of a store or of none?
    std::error_code ec;
    const bool hadStore = std::filesystem::is_regular_file(list.PendingFile(), ec);
    list.MarkPending(hadStore);
    if (!list.CommitSnapshot(replaced))
        return false;
    return SaveStored(FSession, list);
}

} // namespace jdx
