#include "core/lottery/SqlDb.h"

#include "core/shell/WriteFailure.h"

#include <sqlite3.h>

#include <strings.h>

namespace jdx {

// Extended codes keep the primary code in the low byte, hence the mask: a broken UNIQUE key
// reports 2067 = 8 * 256 + 19, and 2067 & 0xff gives 19, SQLITE_CONSTRAINT.
bool TSqlError::IsConstraint() const {
    return (FCode & 0xff) == SQLITE_CONSTRAINT;
}
bool TSqlError::IsDiskFull() const {
    return (FCode & 0xff) == SQLITE_FULL;
}
bool TSqlError::IsBusy() const {
    return (FCode & 0xff) == SQLITE_BUSY || (FCode & 0xff) == SQLITE_LOCKED;
}

std::string TSqlError::UserText() const {
    if (IsDiskFull())
        return DiskFullText;
    if (IsBusy())
        return DatabaseBusyText;
    return DatabaseFailedText;
}

TSqlDb::~TSqlDb() {
    Close();
}

// FDb is set only after a successful open, so a failure leaves the object closed, even if another
// database was open before.
void TSqlDb::Open(const std::filesystem::path& file, bool create) {
    Close();
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; its message must be copied
        // before the close frees it.
        std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw TSqlError(text + ": " + file.string(), rc);
    }
    FDb = db;
    sqlite3_extended_result_codes(FDb, 1);
    // A locked database is retried for up to 2000 ms before a call gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(FDb, 2000);
}

void TSqlDb::Close() {
    if (FDb) {
        // The v2 close accepts statements that are still alive and frees the connection when the
        // last one is finalized; plain sqlite3_close would refuse with SQLITE_BUSY.
        sqlite3_close_v2(FDb);
        FDb = nullptr;
    }
}

// Execution stops at the first failing statement, and earlier ones keep their effect unless a
// transaction surrounds them.
void TSqlDb::ExecText(const std::string& sql) {
    if (!FDb)
        throw TSqlError("database not open");
    char* err = nullptr;
    if (sqlite3_exec(FDb, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string text = err ? err : ErrorText();
        sqlite3_free(err);
        throw TSqlError(text, sqlite3_extended_errcode(FDb));
    }
}

int64_t TSqlDb::LastInsertRowId() const {
    return FDb ? sqlite3_last_insert_rowid(FDb) : 0;
}
int TSqlDb::Changes() const {
    return FDb ? sqlite3_changes(FDb) : 0;
}
std::string TSqlDb::ErrorText() const {
    return FDb ? sqlite3_errmsg(FDb) : "database not open";
}

TSqlStmt::TSqlStmt(const TSqlDb& db, std::string_view sql) : FDb(db) {
    if (!db.Handle())
        throw TSqlError("database not open");
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &FStmt, &tail) !=
        SQLITE_OK)
        throw TSqlError(db.ErrorText(), sqlite3_extended_errcode(db.Handle()));
    // Blank or comment-only text compiles without error but yields no statement.
    if (!FStmt)
        throw TSqlError("empty statement");
    // One statement per call: text after it would otherwise be dropped without a word.
    // What follows may only be blanks, semicolons or comments (those prepare to nothing).
    const char* end = sql.data() + sql.size();
    // "SELECT 1; SELECT 2" leaves a tail that compiles to a second statement and is refused, while
    // "SELECT 1; " passes.
    if (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const int rc =
            sqlite3_prepare_v2(db.Handle(), tail, static_cast<int>(end - tail), &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) {
            // The destructor does not run when a constructor throws, so the statement is finalized
            // by hand.
            sqlite3_finalize(FStmt);
            FStmt = nullptr;
            throw TSqlError("more than one statement in: " + std::string(sql));
        }
    }
}

TSqlStmt::~TSqlStmt() {
    sqlite3_finalize(FStmt);
}

TSqlStmt& TSqlStmt::Bind(int index, const TSqlValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) {
        if (const int rc = sqlite3_bind_null(FStmt, index); rc != SQLITE_OK)
            throw TSqlError(FDb.ErrorText(), rc);
        return *this;
    }
    if (auto* i = std::get_if<int64_t>(&value))
        return BindInt(index, *i);
    if (auto* d = std::get_if<double>(&value)) {
        if (const int rc = sqlite3_bind_double(FStmt, index, *d); rc != SQLITE_OK)
            throw TSqlError(FDb.ErrorText(), rc);
        return *this;
    }
    return BindText(index, std::get<std::string>(value));
}

TSqlStmt& TSqlStmt::BindInt(int index, int64_t value) {
    if (const int rc = sqlite3_bind_int64(FStmt, index, value); rc != SQLITE_OK)
        throw TSqlError(FDb.ErrorText(), rc);
    return *this;
}

TSqlStmt& TSqlStmt::BindText(int index, std::string_view text) {
    // A null pointer would bind NULL: an empty text stays a text.
    const int rc = sqlite3_bind_text(FStmt, index, text.empty() ? "" : text.data(),
                                     static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw TSqlError(FDb.ErrorText(), rc);
    return *this;
}

TSqlStmt& TSqlStmt::BindAll(const TSqlParams& params) {
    // SQLite reads an unbound parameter as NULL, so a short list would otherwise run with wrong
    // conditions instead of failing.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(FStmt))
        throw TSqlError("parameter count does not match the statement");
    for (size_t i = 0; i < params.size(); ++i)
        Bind(static_cast<int>(i) + 1, params[i]);
    return *this;
}

// sqlite3_reset alone keeps the old bindings; clearing them turns a parameter not bound again into
// NULL rather than last run's value.
void TSqlStmt::Reset() {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

bool TSqlStmt::Step() {
    int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is copied first because the reset below may replace it.
    std::string text = FDb.ErrorText();
    sqlite3_reset(FStmt);
    throw TSqlError(text, rc);
}

void TSqlStmt::Exec() {
    while (Step()) {
    }
}

int TSqlStmt::ColumnCount() const {
    return sqlite3_column_count(FStmt);
}
std::string TSqlStmt::ColumnName(int col) const {
    const char* name = sqlite3_column_name(FStmt, col);
    return name ? name : "";
}
bool TSqlStmt::IsNull(int col) const {
    return sqlite3_column_type(FStmt, col) == SQLITE_NULL;
}
int64_t TSqlStmt::Int(int col) const {
    return sqlite3_column_int64(FStmt, col);
}
double TSqlStmt::Float(int col) const {
    return sqlite3_column_double(FStmt, col);
}

std::string TSqlStmt::Text(int col) const {
    // The text call comes before the byte count, as it may convert the value and so change its
    // length. The copy is needed because the pointer dies with the next Step.
    const unsigned char* text = sqlite3_column_text(FStmt, col);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(FStmt, col)));
}

int TSqlStmt::Find(std::string_view name) const {
    std::string wanted(name);
    for (int i = 0; i < ColumnCount(); ++i)
        if (strcasecmp(ColumnName(i).c_str(), wanted.c_str()) == 0)
            return i;
    return -1;
}

TSqlTransaction::TSqlTransaction(TSqlDb& db) : FDb(db) {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the work.
    FDb.ExecText("BEGIN IMMEDIATE");
}

TSqlTransaction::~TSqlTransaction() {
    // Calls SQLite directly because ExecText could throw, which must not happen in a destructor.
    if (!FDone && FDb.IsOpen())
        sqlite3_exec(FDb.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqlTransaction::Commit() {
    // When COMMIT throws, FDone stays false and the destructor still rolls back.
    FDb.ExecText("COMMIT");
    FDone = true;
}

} // namespace jdx
