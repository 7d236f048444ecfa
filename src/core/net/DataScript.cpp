#include "core/net/DataScript.h"

#include "core/lottery/SqlDb.h"
#include "core/shell/TextUtil.h"

#include <sqlite3.h>

#include <array>
#include <map>

namespace jdx {
namespace {

constexpr std::array<std::string_view, 5> WritableTables = {
    "LotteryIssue", "LotteryInfo", "LotteryRule", "LotteryArea", "BonusGrade"};

bool Writable(const char* table) {
    if (!table)
        return false;
    // Compared without regard to case, as SQLite itself treats table names; otherwise
    // "lotteryissue" would be refused.
    for (std::string_view t : WritableTables)
        if (sqlite3_stricmp(table, std::string(t).c_str()) == 0)
            return true;
    return false;
}

// A temp or attached table that bears one of the writable names is not in "main" and so does not
// pass.
bool MainSchema(const char* database) {
    return database && std::string_view(database) == "main";
}

// SQLite calls this while compiling, not while running, so a denied statement never gets as far as
// a step. The meaning of a1 and a2 depends on the action: a1 is the table for the first four
// cases, a2 the function name for SQLITE_FUNCTION.
int Authorize(void*, int action, const char* a1, const char* a2, const char* database,
              const char*) {
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_DELETE:
    case SQLITE_UPDATE:
    case SQLITE_READ:
        // Reads are held to the same tables, so a subquery cannot pull data out of, say,
        // DataScriptVersion.
        return Writable(a1) && MainSchema(database) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return a2 && sqlite3_stricmp(a2, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_DENY; // ATTACH, PRAGMA, CREATE, DROP, ALTER, transactions ...
    }
}

using TClock = std::chrono::steady_clock;

// How many virtual machine steps run between two looks at the clock.
constexpr int StepsPerClockCheck = 10000;

int PastDeadline(void* deadline) {
    return TClock::now() > *static_cast<const TClock::time_point*>(deadline) ? 1 : 0;
}

// Keeps the sandbox and the time limit on for the life of a run and takes them off whatever
// happens.
class TSandbox {
public:
    TSandbox(sqlite3* db, std::chrono::milliseconds timeLimit)
        : FDb(db), FDeadline(TClock::now() + timeLimit) {
        sqlite3_db_config(FDb, SQLITE_DBCONFIG_DEFENSIVE, -1, &FDefensive);
        sqlite3_db_config(FDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(FDb, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_set_authorizer(FDb, Authorize, nullptr);
        sqlite3_progress_handler(FDb, StepsPerClockCheck, PastDeadline, &FDeadline);
    }
    ~TSandbox() {
        sqlite3_progress_handler(FDb, 0, nullptr, nullptr);
        sqlite3_set_authorizer(FDb, nullptr, nullptr);
        sqlite3_db_config(FDb, SQLITE_DBCONFIG_DEFENSIVE, FDefensive, nullptr);
    }
    TSandbox(const TSandbox&) = delete;
    TSandbox& operator=(const TSandbox&) = delete;

    bool TimeIsUp() const { return TClock::now() > FDeadline; }

private:
    sqlite3* FDb;
    TClock::time_point FDeadline;
    int FDefensive = 0;
};

// Splits "file=a.sql version=7" into name and value at the first "=", so a value may itself
// contain "=". Words without a name are dropped, and of a repeated name the last value counts.
std::map<std::string, std::string> CommentFields(const std::string& comment) {
    std::map<std::string, std::string> fields;
    for (const std::string& word : Split(comment, ' ')) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos && eq > 0)
            fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return fields;
}

// Fixed width with digits in fixed places makes string order equal date order, which the expiry
// test in Verify relies on. The length test comes first so that the indexing stays in range.
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

// The public key of the program's own data server; its secret key is kept by the distributor.
const char* const BuiltInDataPubKey = "RWSNDPJ9MUG7J+I2w6aMroLegsKUodzbBUQXRhQBlyuGUlW2lZE2pcXv";

// One readable key in the setting is enough to replace the built-in key; the two are not combined.
std::vector<TMinisignKey> TrustedDataKeys(const std::string& setting) {
    std::vector<TMinisignKey> keys = TMinisign::ParsePublicKeys(setting);
    if (keys.empty())
        keys = TMinisign::ParsePublicKeys(BuiltInDataPubKey);
    return keys;
}

std::string ScriptRefusalText(TScriptCheck check, const std::string& fileName) {
    // A new TScriptCheck value needs its own case below, or the message would begin with the comma
    // and give no reason.
    const char* reason = "";
    switch (check) {
    case TScriptCheck::Ok:
        return {};
    case TScriptCheck::Unsigned:
        reason = "数据脚本没有签名";
        break;
    case TScriptCheck::BadSignature:
        reason = "数据脚本签名校验失败（文件已被改动或签名无效）";
        break;
    case TScriptCheck::UnknownKey:
        reason = "数据脚本不是由受信任的密钥签名的";
        break;
    case TScriptCheck::BadComment:
        reason = "数据脚本的签名缺少文件名、版本或有效期";
        break;
    case TScriptCheck::WrongFile:
        reason = "数据脚本的签名属于另一个文件";
        break;
    case TScriptCheck::Expired:
        reason = "数据脚本的签名已过期";
        break;
    case TScriptCheck::Replayed:
        reason = "数据脚本的版本不比已执行过的版本新";
        break;
    }
    return std::string(reason) + "，已拒绝执行：" + fileName;
}

int64_t TDataScript::HighestVersion(const std::string& fileName) const {
    try {
        TSqlStmt s(FDb, "SELECT MAX(Version) FROM DataScriptVersion WHERE FileName = ?");
        s.BindAll({fileName});
        // MAX over no rows still yields one row, holding NULL; the null test turns that into 0.
        return s.Step() && !s.IsNull(0) ? s.Int(0) : 0;
    } catch (const TSqlError&) {
        return 0; // no script has run yet: the table does not exist
    }
}

TScriptVerdict TDataScript::Verify(const std::string& script, const std::string& signature,
                                   const std::vector<TMinisignKey>& keys,
                                   const std::string& fileName, const std::string& today) const {
    TScriptVerdict verdict;
    verdict.FileName = fileName;
    if (Trim(signature).empty())
        return verdict;
    std::string comment;
    // The comment is read only after this check has passed, since before it neither the file name,
    // the version nor the expiry is proven to come from the key holder.
    switch (TMinisign::Verify(script, signature, keys, comment)) {
    case TSignatureCheck::Ok:
        break;
    case TSignatureCheck::UnknownKey:
        verdict.Check = TScriptCheck::UnknownKey;
        return verdict;
    case TSignatureCheck::Malformed:
    case TSignatureCheck::BadSignature:
    case TSignatureCheck::BadTrustedComment:
        verdict.Check = TScriptCheck::BadSignature;
        return verdict;
    }
    const auto fields = CommentFields(comment);
    const auto file = fields.find("file"), version = fields.find("version"),
               expires = fields.find("expires");
    // ParseInt64 also fills verdict.Version here, which the replay test below and later Run use.
    if (file == fields.end() || version == fields.end() || expires == fields.end() ||
        !ParseInt64(version->second, verdict.Version) || !IsDate(expires->second)) {
        verdict.Check = TScriptCheck::BadComment;
        return verdict;
    }
    // The first failing test names the verdict. A script still passes on its expiry day, and its
    // version must be strictly higher: after version 7 has run, 7 is refused and 8 accepted. With
    // nothing recorded the version must be at least 1.
    if (file->second != fileName)
        verdict.Check = TScriptCheck::WrongFile;
    else if (expires->second < today)
        verdict.Check = TScriptCheck::Expired;
    else if (verdict.Version <= HighestVersion(fileName))
        verdict.Check = TScriptCheck::Replayed;
    else
        verdict.Check = TScriptCheck::Ok;
    return verdict;
}

TDataScript::TRun TDataScript::Run(const std::string& script, const TScriptVerdict& verdict,
                                   std::chrono::milliseconds timeLimit) {
    TRun run;
    if (verdict.Check != TScriptCheck::Ok) {
        run.Refused = true;
        return run;
    }
    sqlite3* db = FDb.Handle();
    TSqlTransaction transaction(FDb);
    {
        TSandbox sandbox(db, timeLimit);
        for (const std::string& raw : Split(script, '\n')) {
            const std::string line = Trim(raw);
            if (line.empty())
                continue;
            if (sandbox.TimeIsUp()) {
                run = {.TimedOut = true, .Detail = line};
                return run; // the transaction rolls back
            }
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            const int prepared =
                sqlite3_prepare_v2(db, line.c_str(), static_cast<int>(line.size()), &stmt, &tail);
            const bool oneStatement = !tail || Trim(tail).empty();
            if (prepared == SQLITE_AUTH || (stmt && !oneStatement)) {
                sqlite3_finalize(stmt);
                run = {.Refused = true, .Detail = line};
                return run; // the transaction rolls back
            }
            if (prepared != SQLITE_OK || !stmt) {
                sqlite3_finalize(stmt);
                continue; // a line that does not compile is skipped, as in any script
            }
            const int stepped = sqlite3_step(stmt);
            sqlite3_finalize(stmt);
            if (stepped == SQLITE_DONE || stepped == SQLITE_ROW)
                ++run.Statements;
            else if (stepped == SQLITE_INTERRUPT && sandbox.TimeIsUp()) {
                run = {.TimedOut = true, .Detail = line};
                return run;
            } else if ((stepped & 0xff) != SQLITE_CONSTRAINT) {
                run = {.Failed = true, .Detail = sqlite3_errstr(stepped)};
                return run;
            }
        }
    }
    try {
        FDb.ExecText("CREATE TABLE IF NOT EXISTS DataScriptVersion (FileName TEXT PRIMARY KEY, "
                     "Version INTEGER NOT NULL)");
        TSqlStmt record(FDb, "INSERT OR REPLACE INTO DataScriptVersion (FileName, Version) "
                             "VALUES (?, ?)");
        record.BindAll({verdict.FileName, verdict.Version});
        record.Exec();
        transaction.Commit();
    } catch (const TSqlError& e) {
        run = {.Failed = true, .Detail = e.what()};
    }
    return run;
}

} // namespace jdx
