#pragma once
// Filter models: named copies of whole plan texts kept in table Sys_FltModel of the lottery
// database. Every name and text travels as a bound parameter, so any character is data.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace jdx {

class TdmAdoBase;

struct TFltModelRec {
    int32_t RecID = 0;
    std::string ModelName;
    std::string ModelTime; // local "yyyy-mm-dd hh:mm:ss", set by the database
};
using TArrFltModel = std::vector<TFltModelRec>;

// One row of the detail window: a filter of the model's "过滤" section.
struct TFltModelItem {
    std::string Window;  // "容错范围": the total error window
    std::string Name;    // "条件名称"
    int ConditionCount;  // shown as "共选择了%d个条件"
    std::string InTotal; // "总容错"
};

class TFltModel {
public:
    // Homes made before models existed lack the table: every operation creates it first.
    static TArrFltModel ListModels(TdmAdoBase& db);
    static bool ModelExists(TdmAdoBase& db, const std::string& name);
    static std::string ReadModelText(TdmAdoBase& db, int32_t recId);
    static bool DeleteModel(TdmAdoBase& db, int32_t recId);
    static bool AddModel(TdmAdoBase& db, const std::string& name, const std::string& text,
                         std::time_t added);
    // The rows of the detail window, from a model text.
    static std::vector<TFltModelItem> Items(const std::string& text);

private:
    static bool EnsureTable(TdmAdoBase& db);
};

} // namespace jdx
