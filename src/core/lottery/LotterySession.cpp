#include "core/lottery/LotterySession.h"

#include "core/lottery/CurLottery.h"
#include "core/lottery/LotteryState.h"
#include "core/lottery/SampleHistory.h"
#include "core/lottery/SampleMedia.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TempFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace jdx {
namespace {

constexpr const char* DatabaseName = "Data/jdx.db";
constexpr const char* SchemaScript = "jdx-schema.sql";
constexpr const char* SeedScript = "jdx-seed.sql";
constexpr const char* CurLotteryKey = "CurLotteryID";

TdmLottery& Module() {
    return LotteryState().Module;
}

// The scripts the home was seeded with, else those of the installed defaults.
std::filesystem::path ScriptFolder() {
    std::error_code ec;
    std::filesystem::path home = TShareFunc::AppPath("Data");
    if (std::filesystem::is_regular_file(home / SchemaScript, ec))
        return home;
    return DataHome().Defaults / "Data";
}

// The scripts are UTF-8 SQL, read as they are.
std::string ReadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

void CreateLotteryDatabase(const std::filesystem::path& file,
                           const std::filesystem::path& scriptFolder) {
    std::string schema = ReadScript(scriptFolder / SchemaScript);
    std::string seed = ReadScript(scriptFolder / SeedScript);
    if (schema.empty())
        throw TSqlError("missing database script " + (scriptFolder / SchemaScript).string());
    // Named after this process: a start finding it after a crash knows it is a leftover.
    const std::filesystem::path temp = OwnedTempPath(file, "new");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::remove(temp, ec);
    {
        TSqlDb db;
        db.Open(temp, true);
        TSqlTransaction transaction(db);
        db.ExecText(schema);
        db.ExecText(seed);
        transaction.Commit();
    }
    std::string error;
    if (!DurableRename(temp, file, &error)) {
        std::filesystem::remove(temp, ec);
        throw TSqlError(error);
    }
}

bool OpenLotterySession(std::string* error) {
    TdmLottery& db = Module();
    try {
        std::filesystem::path file = TShareFunc::AppPath(DatabaseName);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            CreateLotteryDatabase(file, ScriptFolder());
        db.Open(file);
        const std::time_t today = LotteryState().Clock.Today();
        // The sample lottery's history and media follow the day. On a full disk they wait for
        // a later start (their transaction leaves the database as it was) and the database
        // opens as it is: a command that writes says then that the disk is full.
        try {
            EnsureSampleHistory(db, today);
            EnsureSampleMedia(db, today);
        } catch (const TSqlError& e) {
            if (!e.IsDiskFull())
                throw;
        }
        // A new home is seeded with the sample lottery in jdx.ini, so that every window can be
        // tried on its (random) history at once; a settings file without the key means 1.
        const int stored = Settings().ReadInteger(SysSection, CurLotteryKey, 1);
        LotteryState().OpenedLotteryID = stored;
        LotteryState().LotteryChosen = false;
        if (!SwitchLottery(stored)) {
            // The stored lottery is gone: keep only its ID, every rule value 0.
            TLotteryInfo info;
            info.LotteryID = stored;
            SetCurrentLottery(info);
            SetCurrentIssue("");
        }
    } catch (const TSqlError& e) {
        db.Close();
        if (error)
            *error = e.UserText();
        return false;
    }
    return true;
}

bool CloseLotterySession() {
    if (!Module().IsOpen())
        return true;
    const int chosen = CurrentLottery().LotteryID;
    bool saved = true;
    if (chosen > 0 && (LotteryState().LotteryChosen || chosen != LotteryState().OpenedLotteryID))
        saved = StoreLotteryChoice(chosen);
    Module().Close();
    return saved;
}

bool StoreLotteryChoice(int lotteryId, int* errorNumber) {
    // Read again and change only this key: another program may have changed others.
    TExtIniFile& session = Settings();
    TExtIniFile fresh(session.FileName());
    fresh.AutoSave = false;
    fresh.WriteInteger(SysSection, CurLotteryKey, lotteryId);
    if (!fresh.Save()) {
        if (errorNumber)
            *errorNumber = fresh.LastErrno();
        return false;
    }
    const bool autoSave = session.AutoSave;
    session.AutoSave = false;
    session.WriteInteger(SysSection, CurLotteryKey, lotteryId);
    session.AutoSave = autoSave;
    LotteryState().OpenedLotteryID = lotteryId;
    return true;
}

TdmLottery& Lottery() {
    return Module();
}

bool SwitchLottery(int lotteryId) {
    TdmLottery& db = Module();
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", 0,
                    {int64_t{lotteryId}}) == 0)
        return false;
    TLotteryInfo info;
    db.GetLotteryInfo(lotteryId, info);
    SetCurrentLottery(info);
    SetCurrentIssue(db.GetCurrentIssue(lotteryId, LotteryState().Clock.Today()));
    return true;
}

} // namespace jdx
