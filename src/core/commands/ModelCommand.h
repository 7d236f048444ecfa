#pragma once
// "加入模型管家": stores a plan text under a new model name.
#include <cstdint>
#include <ctime>
#include <string>

namespace jdx {

class TdmAdoBase;

namespace ModelText {
inline constexpr const char* Exists = "模型名称已经存在，请输入其他的模型名称加入！";
inline constexpr const char* Saved = "过滤模型保存成功，感谢使用！";
inline constexpr const char* SaveFailed = "过滤模型保存失败，请检查！";
inline constexpr const char* DeleteFailed = "删除指定模板失败，请检查！";
inline constexpr const char* NoneToLoad = "对不起，请选择要导入的模型！";
inline constexpr const char* NoneToShow = "对不起，请选择要查看的模型！";
inline constexpr const char* NoneToDelete = "对不起，请选择要删除的模型！";
inline constexpr const char* TempFile = "~model.tmp";
} // namespace ModelText

enum class TModelOutcome { Done, Refused, Failed };

struct TModelResult {
    TModelOutcome Outcome = TModelOutcome::Failed;
    std::string Message;
};

struct TAddModelCommand {
    // The name is trimmed; an empty plan text means the plan could not be written.
    static TModelResult Execute(TdmAdoBase& db, const std::string& name,
                                const std::string& planText, std::time_t added);
};

// The deletion question of the manager.
std::string DeleteModelQuestion(const std::string& name);

} // namespace jdx
