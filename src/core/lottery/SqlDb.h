#pragma once
// A thin RAII layer over the SQLite C API: one connection, prepared statements with bound
// parameters, and a transaction guard. Every value from outside goes in through Bind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jdx {

class TSqlError : public std::runtime_error {
public:
    explicit TSqlError(const std::string& text, int code = 0)
        : std::runtime_error(text), FCode(code) {}
    int Code() const { return FCode; } // SQLite's extended result code, 0 when none
    bool IsConstraint() const;         // the row broke a key or check: only that row failed
    bool IsDiskFull() const;
    bool IsBusy() const; // another connection holds the database

    // What the user is told: a full disk or a busy database by name, else a plain failure;
    // SQLite's own text stays out of messages.
    std::string UserText() const;

private:
    int FCode = 0;
};

// A parameter value: NULL, integer, floating point or text.
using TSqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using TSqlParams = std::vector<TSqlValue>;

class TSqlDb {
public:
    TSqlDb() = default;
    ~TSqlDb();
    TSqlDb(const TSqlDb&) = delete;
    TSqlDb& operator=(const TSqlDb&) = delete;

    // Opens (creating when create is set) the database file; throws TSqlError on failure.
    void Open(const std::filesystem::path& file, bool create);
    void Close();
    bool IsOpen() const { return FDb != nullptr; }
    sqlite3* Handle() const { return FDb; }

    // Runs a text of one or more complete statements without parameters (schema scripts).
    void ExecText(const std::string& sql);
    int64_t LastInsertRowId() const;
    int Changes() const;
    std::string ErrorText() const;

private:
    sqlite3* FDb = nullptr;
};

class TSqlStmt {
public:
    // Prepares one statement; throws TSqlError when it does not compile.
    TSqlStmt(const TSqlDb& db, std::string_view sql);
    ~TSqlStmt();
    TSqlStmt(const TSqlStmt&) = delete;
    TSqlStmt& operator=(const TSqlStmt&) = delete;

    // Parameters are numbered from 1 in the order of the "?" marks.
    TSqlStmt& Bind(int index, const TSqlValue& value);
    TSqlStmt& BindAll(const TSqlParams& params);
    // The same for one integer or text, without making a TSqlValue (many rows at a time).
    TSqlStmt& BindInt(int index, int64_t value);
    TSqlStmt& BindText(int index, std::string_view text);
    // Resets the statement for another run with new parameters.
    void Reset();

    // Next row: true while a row is available, false when done; throws TSqlError on failure.
    bool Step();
    // Runs a statement that returns no rows; throws TSqlError on failure.
    void Exec();

    int ColumnCount() const;
    std::string ColumnName(int col) const;
    bool IsNull(int col) const;
    int64_t Int(int col) const;
    double Float(int col) const;
    std::string Text(int col) const; // NULL gives an empty text
    // Column index by name, case-insensitive; -1 when absent.
    int Find(std::string_view name) const;

private:
    const TSqlDb& FDb;
    sqlite3_stmt* FStmt = nullptr;
};

// Begins a transaction; rolls it back on destruction unless Commit was called.
class TSqlTransaction {
public:
    explicit TSqlTransaction(TSqlDb& db);
    ~TSqlTransaction();
    TSqlTransaction(const TSqlTransaction&) = delete;
    TSqlTransaction& operator=(const TSqlTransaction&) = delete;
    void Commit();

private:
    TSqlDb& FDb;
    bool FDone = false;
};

} // namespace jdx
