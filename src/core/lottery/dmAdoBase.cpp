/*
 * Runs statements and small queries on the one connection, with two ways of failing. ExecSQL and
 * the single-value queries catch TSqlError, record its text and code, and answer false or the
 * default, while QueryList lets the exception through. Success does not erase a recorded error, so
 * a caller who must tell a failure from a missing row calls ClearLastError first.
 */
#include "core/lottery/dmAdoBase.h"

#include "core/lottery/DrawDate.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"

#include <system_error>

namespace jdx {

bool TdmAdoBase::ExecSQL(const std::string& statement, const TSqlParams& params) {
    try {
        TSqlStmt stmt(FDb, statement);
        stmt.BindAll(params).Exec();
        return true;
    } catch (const TSqlError& e) {
        SetLastError(e);
        return false;
    }
}

// No transaction surrounds the lines, so those that ran stay in effect when a later one fails.
// Each line must hold one whole statement. Five lines with one blank and one failing give 3.
int TdmAdoBase::ExecScript(const std::vector<std::string>& lines) {
    int ran = 0;
    for (const std::string& line : lines) {
        std::string statement = Trim(line);
        if (!statement.empty() && ExecSQL(statement))
            ++ran;
    }
    return ran;
}

int TdmAdoBase::ExecScriptFile(const std::filesystem::path& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return 0;
    // ExecScript trims each line, so the CR of CR LF lines goes there.
    return ExecScript(Split(TShareFunc::ReadTextFile(fileName), '\n'));
}

namespace {

// Null and NoRow are kept apart for QueryText, which answers an empty text for the first and def
// for the second.
enum class TOneValue { Value, Null, NoRow, Failed };

// Runs a one-value query and hands a non-NULL first value to read.
template <typename Read>
TOneValue QueryOne(TSqlDb& db, const std::string& query, const TSqlParams& params,
                   std::string& error, int& code, Read read) {
    try {
        TSqlStmt stmt(db, query);
        stmt.BindAll(params);
        if (!stmt.Step() || stmt.ColumnCount() == 0)
            return TOneValue::NoRow;
        // Tested before reading, because a NULL column would otherwise read as 0 or an empty text
        // and hide the default.
        if (stmt.IsNull(0))
            return TOneValue::Null;
        read(stmt);
        return TOneValue::Value;
    } catch (const TSqlError& e) {
        error = e.what();
        code = e.Code();
        return TOneValue::Failed;
    }
}

} // namespace

int TdmAdoBase::QueryInt(const std::string& query, int def, const TSqlParams& params) {
    // The lambda runs only for a non-NULL value; in every other outcome def survives.
    int value = def;
    QueryOne(FDb, query, params, FLastError, FLastCode,
             [&](TSqlStmt& s) { value = static_cast<int>(s.Int(0)); });
    return value;
}

std::string TdmAdoBase::QueryText(const std::string& query, const std::string& def,
                                  const TSqlParams& params) {
    std::string value = def;
    if (QueryOne(FDb, query, params, FLastError, FLastCode,
                 [&](TSqlStmt& s) { value = s.Text(0); }) == TOneValue::Null)
        value.clear();
    return value;
}

double TdmAdoBase::QueryFloat(const std::string& query, double def, const TSqlParams& params) {
    double value = def;
    QueryOne(FDb, query, params, FLastError, FLastCode, [&](TSqlStmt& s) {
        // Date-times are stored as text; they read as the instant they name.
        const double number = s.Float(0);
        // Read as a number, a date text gives just its leading digits ("2024-05-01" becomes 2024),
        // so the parsed instant wins whenever ParseDateTime accepts the text.
        std::time_t instant = 0;
        value = ParseDateTime(s.Text(0), instant) ? static_cast<double>(instant) : number;
    });
    return value;
}

std::string TdmAdoBase::QueryList(const std::string& query, const std::string& separator,
                                  bool trimEach, const TSqlParams& params) {
    TSqlStmt stmt(FDb, query);
    stmt.BindAll(params);
    std::string out;
    // A flag rather than out.empty(), since the first value may itself be empty: "" and "A" joined
    // by "," must give ",A".
    bool first = true;
    while (stmt.Step()) {
        if (!first)
            out += separator;
        first = false;
        out += trimEach ? Trim(stmt.Text(0)) : stmt.Text(0);
    }
    return out;
}

bool TdmAdoBase::ClearTable(const std::string& tableName) {
    // SQLite can bind values but not table names, so the name has to be part of the statement
    // text.
    return ExecSQL("DELETE FROM " + tableName);
}

} // namespace jdx
