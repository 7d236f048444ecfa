#pragma once
// The generic database module: owns the one connection and offers the statement and
// query helpers every other operation is built on. Outside values always travel as bound
// parameters ("?" marks in the statement text).
#include "core/lottery/SqlDb.h"

#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class TdmAdoBase {
public:
    TdmAdoBase() = default;
    virtual ~TdmAdoBase() = default;
    TdmAdoBase(const TdmAdoBase&) = delete;
    TdmAdoBase& operator=(const TdmAdoBase&) = delete;

    // Runs one statement; true on success, else false with the message in LastError.
    bool ExecSQL(const std::string& statement, const TSqlParams& params = {});
    // Runs each trimmed, non-empty line as one statement; failing lines are skipped.
    // Answers how many lines ran without error.
    int ExecScript(const std::vector<std::string>& lines);
    // 0 when the file does not exist, else ExecScript of its lines.
    int ExecScriptFile(const std::filesystem::path& fileName);

    // First column of the first row; def when there is no row, the value is NULL or the
    // query fails (the message then goes to LastError). They never throw.
    int QueryInt(const std::string& query, int def, const TSqlParams& params = {});
    std::string QueryText(const std::string& query, const std::string& def,
                          const TSqlParams& params = {}); // NULL gives ""
    double QueryFloat(const std::string& query, double def, const TSqlParams& params = {});
    // First column of every row joined by separator; throws TSqlError on failure.
    std::string QueryList(const std::string& query, const std::string& separator, bool trimEach,
                          const TSqlParams& params = {});
    // Deletes every row of the table (a name of the program's own, never user input).
    bool ClearTable(const std::string& tableName);

    const std::string& LastError() const { return FLastError; }
    // SQLite's code of the last failure (0 after ClearLastError): tells a busy database from
    // a missing row for the message (TSqlError::UserText).
    int LastErrorCode() const { return FLastCode; }
    // The last failure was a full disk.
    bool LastErrorIsDiskFull() const { return TSqlError("", FLastCode).IsDiskFull(); }
    void ClearLastError() {
        FLastError.clear();
        FLastCode = 0;
    }

    // The connection, for views and statistics that run statements of their own.
    TSqlDb& Connection() { return FDb; }
    bool IsOpen() const { return FDb.IsOpen(); }

protected:
    void SetLastError(const TSqlError& e) {
        FLastError = e.what();
        FLastCode = e.Code();
    }
    TSqlDb FDb;

private:
    std::string FLastError;
    int FLastCode = 0;
};

} // namespace jdx
