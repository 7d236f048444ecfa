#include "core/lottery/Session.h"

#include "core/lottery/SampleHistory.h"
#include "core/lottery/SampleMedia.h"
#include "core/shell/AtomicFile.h"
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

// The scripts the home was seeded with, else those of the installed defaults.
std::filesystem::path ScriptFolder(const TShellSession& session) {
    std::error_code ec;
    std::filesystem::path home = session.AppPath("Data");
    if (std::filesystem::is_regular_file(home / SchemaScript, ec))
        return home;
    return session.Home().Defaults / "Data";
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

TSession::TSession(TDataHome home) : TShellSession(std::move(home)) {}

void TSession::SetCurrentLottery(const TLotteryInfo& info) {
    FCurrent = info;
    FPivot = jdx::BigSmallPivot(info.RuleA);
}

bool TSession::OpenDatabase(std::string* error) {
    try {
        std::filesystem::path file = AppPath(DatabaseName);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            CreateLotteryDatabase(file, ScriptFolder(*this));
        FModule.Open(file);
        const std::time_t today = FClock.Today();
        // The sample lottery's history and media follow the day. On a full disk they wait for
        // a later start (their transaction leaves the database as it was) and the database
        // opens as it is: a command that writes says then that the disk is full.
        try {
            EnsureSampleHistory(FModule, today);
            EnsureSampleMedia(FModule, today);
        } catch (const TSqlError& e) {
            if (!e.IsDiskFull())
                throw;
        }
        // A new home is seeded with the sample lottery in jdx.ini, so that every window can be
        // tried on its (random) history at once; a settings file without the key means 1.
        const int stored = Settings().ReadInteger(SysSection, CurLotteryKey, 1);
        FOpenedLotteryID = stored;
        FLotteryChosen = false;
        if (!SwitchLottery(stored)) {
            // The stored lottery is gone: keep only its ID, every rule value 0.
            TLotteryInfo info;
            info.LotteryID = stored;
            SetCurrentLottery(info);
            SetCurrentIssue("");
        }
    } catch (const TSqlError& e) {
        FModule.Close();
        if (error)
            *error = e.UserText();
        return false;
    }
    return true;
}

bool TSession::CloseDatabase() {
    if (!FModule.IsOpen())
        return true;
    const int chosen = FCurrent.LotteryID;
    bool saved = true;
    if (chosen > 0 && (FLotteryChosen || chosen != FOpenedLotteryID))
        saved = StoreLotteryChoice(chosen);
    FModule.Close();
    return saved;
}

bool TSession::StoreLotteryChoice(int lotteryId, int* errorNumber) {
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
    FOpenedLotteryID = lotteryId;
    return true;
}

bool TSession::SwitchLottery(int lotteryId) {
    if (FModule.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", 0,
                         {int64_t{lotteryId}}) == 0)
        return false;
    TLotteryInfo info;
    FModule.GetLotteryInfo(lotteryId, info);
    SetCurrentLottery(info);
    SetCurrentIssue(FModule.GetCurrentIssue(lotteryId, FClock.Today()));
    return true;
}

} // namespace jdx
