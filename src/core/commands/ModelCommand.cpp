#include "core/commands/ModelCommand.h"

#include "core/filters/FltModel.h"
#include "core/lottery/dmAdoBase.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"

namespace jdx {

TModelResult TAddModelCommand::Execute(TdmAdoBase& db, const std::string& name,
                                       const std::string& planText, std::time_t added) {
    const std::string trimmed = Trim(name);
    if (TFltModel::ModelExists(db, trimmed))
        return {TModelOutcome::Refused, ModelText::Exists};
    if (planText.empty() || !TFltModel::AddModel(db, trimmed, planText, added))
        return {TModelOutcome::Failed,
                db.LastErrorIsDiskFull() ? DiskFullText : ModelText::SaveFailed};
    return {TModelOutcome::Done, ModelText::Saved};
}

std::string DeleteModelQuestion(const std::string& name) {
    return "确实要删除选中的模型【" + name + "】吗？\r\n注意：模型被删除后将无法恢复！";
}

} // namespace jdx
