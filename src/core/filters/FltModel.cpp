#include "core/filters/FltModel.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/dmAdoBase.h"
#include "core/shell/TextUtil.h"

#include <algorithm>

namespace jdx {
namespace {

// IF NOT EXISTS lets this run before each operation. AUTOINCREMENT keeps the RecID of a deleted
// model from being given out again.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS Sys_FltModel (RecID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "ModelName TEXT NOT NULL DEFAULT '', ModelText TEXT NOT NULL DEFAULT '', "
    "ModelTime TEXT)";

void SplitKey(std::string_view line, std::string& key, std::string& value) {
    // Only the first equals sign splits: "a=b=c" gives "a" and "b=c". A line without one is all
    // key.
    const size_t equals = line.find('=');
    key = Trim(line.substr(0, equals));
    value = equals == std::string_view::npos ? std::string() : Trim(line.substr(equals + 1));
}

} // namespace

bool TFltModel::EnsureTable(TdmAdoBase& db) {
    return db.ExecSQL(CreateTable);
}

TArrFltModel TFltModel::ListModels(TdmAdoBase& db) {
    TArrFltModel models;
    if (!EnsureTable(db))
        return models;
    try {
        TSqlStmt query(db.Connection(),
                       "SELECT RecID, ModelName, ModelTime FROM Sys_FltModel ORDER BY RecID");
        while (query.Step())
            models.push_back({static_cast<int32_t>(query.Int(0)), query.Text(1), query.Text(2)});
    } catch (const TSqlError&) {
        // Rows read before the error are dropped, so no partial list goes out.
        models.clear();
    }
    return models;
}

bool TFltModel::ModelExists(TdmAdoBase& db, const std::string& name) {
    return EnsureTable(db) && db.QueryInt("SELECT COUNT(*) FROM Sys_FltModel WHERE ModelName = ?",
                                          0, {Trim(name)}) > 0;
}

std::string TFltModel::ReadModelText(TdmAdoBase& db, int32_t recId) {
    if (!EnsureTable(db))
        return {};
    return db.QueryText("SELECT ModelText FROM Sys_FltModel WHERE RecID = ?", "",
                        {static_cast<int64_t>(recId)});
}

bool TFltModel::DeleteModel(TdmAdoBase& db, int32_t recId) {
    // A DELETE that matches no row still succeeds, so the change count decides whether a model was
    // really removed.
    return EnsureTable(db) &&
           db.ExecSQL("DELETE FROM Sys_FltModel WHERE RecID = ?", {static_cast<int64_t>(recId)}) &&
           db.Connection().Changes() > 0;
}

bool TFltModel::AddModel(TdmAdoBase& db, const std::string& name, const std::string& text,
                         std::time_t added) {
    return EnsureTable(db) &&
           db.ExecSQL("INSERT INTO Sys_FltModel (ModelName, ModelText, ModelTime) VALUES (?, ?, ?)",
                      {name, text, FormatDateTime(added)});
}

std::vector<TFltModelItem> TFltModel::Items(const std::string& text) {
    const std::vector<std::string_view> lines = TextLines(text);
    const auto indexOf = [&](const char* heading) {
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](std::string_view line) { return Trim(line) == heading; });
        return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
    };
    const int filters = indexOf("[过滤]");
    int errors = indexOf("[容错]");
    std::string mayFail;
    // The leading bar lets a name be searched with bars on both sides: "A|B|" becomes "|A|B|",
    // where "|A|" is found but a mere part of a longer name is not.
    std::string tolerated = "|";
    std::string window;
    if (errors > 0) {
        for (size_t i = static_cast<size_t>(errors) + 1; i < lines.size(); ++i) {
            if (Trim(lines[i]).starts_with("["))
                break;
            std::string key;
            std::string value;
            SplitKey(lines[i], key, value);
            if (key == "常用过滤")
                mayFail = value;
            else if (key == "高级过滤")
                tolerated += value;
            else if (key == "总容错")
                window = value;
        }
    } else {
        errors = static_cast<int>(lines.size());
    }
    std::vector<TFltModelItem> items;
    for (int i = filters + 1; i < errors; ++i) {
        std::string key;
        std::string value;
        SplitKey(lines[static_cast<size_t>(i)], key, value);
        if (key.empty() || key.starts_with("["))
            continue;
        // "a;b;" counts 2, a value without a semicolon still counts 1, and an empty one 0.
        int count = static_cast<int>(std::count(value.begin(), value.end(), ';'));
        if (!value.empty())
            count = std::max(count, 1);
        // The first case shows the number of bars, so "A|B|" gives 2; other filters show yes or
        // no.
        const std::string inTotal =
            key == "常用过滤"
                ? std::to_string(std::count(mayFail.begin(), mayFail.end(), '|'))
                : (tolerated.find("|" + key + "|") != std::string::npos ? "是" : "否");
        items.push_back({window, key, count, inTotal});
    }
    return items;
}

} // namespace jdx
