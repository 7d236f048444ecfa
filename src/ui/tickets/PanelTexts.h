/*
 * Defines the messages, prompts and setting-file names as inline constants, so all units that
 * include them share one definition without a source file.
 */
#pragma once
// The user texts of the number panels and bet-setting dialogs, kept together.
namespace jdx::ui::PanelText {

// Goes before the number and LimitAfter behind it; the spaces at the inner ends keep the number
// apart from the text.
inline constexpr const char* LimitBefore = "对不起，您最多只能选择 ";
inline constexpr const char* LimitAfter = " 个号码！";
inline constexpr const char* InputCaption = "输入投注";
inline constexpr const char* InputPrompt =
    "请按数字格式输入投注复式，每个数字间可用逗号、空格或下划线隔开，例如：\r\n"
    "● 010306111516182230\r\n"
    "● 01,03,06,11,15,16,18,22,30\r\n"
    "提示：按回车键将生成一个逗号分隔符( ,)";
inline constexpr const char* RandomCaption = "输入选号个数";
inline constexpr const char* RandomPrompt =
    "请输入要随机选取的号码个数：\r\n\r\n号码个数必须为一个整数，"
    "\r\n并且不能大于最大号码！";
inline constexpr const char* NotAnInteger = "对不起，请输入一个整数！";
inline constexpr const char* RangeReversed = "对不起，最小范围值不能最大范围值，请重新设置！";
inline constexpr const char* BadCondition = "对不起，请正确设置条件参数！";
inline constexpr const char* DuplicateCondition = "该过滤条件已经存在，确实需要再次添加?";
inline constexpr const char* OpenFailed = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
inline constexpr const char* SettingFileFilter = "过滤设置文件(*.flt)|*.flt";
// Not just a caption: saved condition files use it as their section name, so changing it makes
// existing files load as empty.
inline constexpr const char* SettingSection = "过滤";
inline constexpr const char* NoPick = "对不起，没有足够的开奖数据，无法进行智能选号！";

} // namespace jdx::ui::PanelText
