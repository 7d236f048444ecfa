#include "core/filters/UnDoList.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/ReleaseLater.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/StoreFile.h"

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

std::filesystem::path StateFile() {
    return TShareFunc::AppPath(StateFileName);
}

TUnDoList LoadStored() {
    TUnDoList list;
    list.SetDepth(TUnDoList::DepthSetting());
    list.RestoreState(TShareFunc::ReadTextFile(StateFile()));
    return list;
}

bool SaveStored(const TUnDoList& list) {
    return AtomicWriteFile(StateFile(), list.StateText(), nullptr);
}

} // namespace

TUnDoList::TUnDoList() {
    BuildFiles();
}

void TUnDoList::BuildFiles() {
    FFiles.clear();
    for (int k = 1; k <= FDepth; ++k)
        FFiles.push_back(TShareFunc::AppPath("~undo" + std::to_string(k) + ".int"));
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

std::filesystem::path TUnDoList::StoreFile() {
    return DataHome().Work(CurStoreName);
}

std::filesystem::path TUnDoList::PendingFile() {
    return TShareFunc::AppPath(PendingFileName);
}

int TUnDoList::DepthSetting() {
    // Below 2 is no depth the dialog lets one store: the dialog then shows the default.
    const int stored = Settings().ReadInteger(SysSection, "RecordEdit", 0);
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
        // A step taken without a store gives back an empty store: the state before the
        // command had no tickets (and an older snapshot must not stay in this slot).
        const auto empty = TStoreHeader{}.Encode();
        if (!AtomicWriteFile(slot, std::string_view(empty.data(), empty.size()), nullptr))
            return false;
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

bool TUnDoList::Undo(bool* restored) {
    if (FAvailable <= 0)
        return false;
    const std::filesystem::path& slot = FFiles[static_cast<size_t>(FNewest)];
    std::error_code ec;
    const bool present = std::filesystem::is_regular_file(slot, ec);
    if (present && !CopyAtomically(slot, StoreFile()))
        throw std::runtime_error("cannot restore " + StoreFile().string());
    if (restored)
        *restored = present;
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

TSnapshotResult TakeStoredSnapshot() {
    TStoredUndoStep step;
    const TSnapshotResult result = step.Begin();
    if (result == TSnapshotResult::Failed || !step.Commit())
        return TSnapshotResult::Failed;
    return result;
}

bool CanUndoStored() {
    return LoadStored().CanUndo();
}

int StoredUndoSteps() {
    return LoadStored().Available();
}

bool UndoStored(bool* more, bool* restored) {
    TUnDoList list = LoadStored();
    if (!list.CanUndo())
        return false;
    bool remaining = list.Undo(restored);
    if (!SaveStored(list))
        throw std::runtime_error("cannot store the undo ring in " + StateFile().string());
    if (more)
        *more = remaining;
    return true;
}

TStoredUndoStep::~TStoredUndoStep() {
    if (FPending)
        LoadStored().DropSnapshot();
}

TSnapshotResult TStoredUndoStep::Begin() {
    TUnDoList list = LoadStored();
    const TSnapshotResult result = list.PrepareSnapshot();
    FPending = result != TSnapshotResult::Failed;
    return result;
}

bool TStoredUndoStep::Commit(TReleaseLater* replaced) {
    if (!FPending)
        return false;
    FPending = false;
    TUnDoList list = LoadStored();
    // The pending copy: is it of a store or of none?
    std::error_code ec;
    const bool hadStore = std::filesystem::is_regular_file(TUnDoList::PendingFile(), ec);
    list.MarkPending(hadStore);
    if (!list.CommitSnapshot(replaced))
        return false;
    return SaveStored(list);
}

} // namespace jdx
