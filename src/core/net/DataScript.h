#pragma once
// Downloaded SQL scripts: code from the network, run only when it provably comes unaltered
// from a key the program trusts, and even then only as inserts, updates and deletes of the
// lottery data tables.
//
// Verification: the script's detached minisign signature must check against one of the
// trusted keys, and its trusted comment "file=<name> version=<integer> expires=<yyyy-mm-dd>"
// must name the file that was fetched, must not have expired, and must carry a version
// above the highest version already run for that file name (so an old signed script cannot
// be replayed). Sandbox: SQLite's defensive mode and an authorizer that allows writes to
// LotteryIssue, LotteryInfo, LotteryRule, LotteryArea and BonusGrade only, in one
// transaction per script, which a time limit ends (a recursive query need not end by itself).
#include "core/net/Minisign.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

class TSqlDb;

enum class TScriptCheck {
    Ok,
    Unsigned,     // no signature could be fetched
    BadSignature, // not signed, changed, or signed by an unknown key
    UnknownKey,
    BadComment, // the trusted comment does not say file, version and expiry
    WrongFile,  // the signature belongs to another file name
    Expired,
    Replayed, // not newer than what already ran
};

struct TScriptVerdict {
    TScriptCheck Check = TScriptCheck::Unsigned;
    std::string FileName;
    int64_t Version = 0;
};

// The message naming the check a script failed.
std::string ScriptRefusalText(TScriptCheck check, const std::string& fileName);
inline constexpr const char* ScriptSandboxRefusalText =
    "数据脚本含有不允许执行的语句，已拒绝执行：";

// The trusted keys: setting "SYSTEM"/"DataPubKeys" (key lines separated by ";"), or the
// built-in key of the program's own data server.
std::vector<TMinisignKey> TrustedDataKeys(const std::string& setting);
extern const char* const BuiltInDataPubKey;

class TDataScript {
public:
    explicit TDataScript(TSqlDb& db) : FDb(db) {}

    // today as "yyyy-mm-dd".
    TScriptVerdict Verify(const std::string& script, const std::string& signature,
                          const std::vector<TMinisignKey>& keys, const std::string& fileName,
                          const std::string& today) const;

    struct TRun {
        int Statements = 0;    // lines that ran
        bool Refused = false;  // a statement the sandbox does not allow: nothing ran
        bool Failed = false;   // the database failed (e.g. disk full): nothing ran
        bool TimedOut = false; // ran past the time limit: nothing ran
        std::string Detail;
    };
    // Runs a verified script, one statement per line (blank lines skipped, a line that
    // breaks a constraint skipped), and records its version, all in one transaction that
    // rolls back when the script runs longer than timeLimit.
    TRun Run(const std::string& script, const TScriptVerdict& verdict,
             std::chrono::milliseconds timeLimit);

    int64_t HighestVersion(const std::string& fileName) const;

private:
    TSqlDb& FDb;
};

} // namespace jdx
