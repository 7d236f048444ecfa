#pragma once
// Condition lines generated from chosen past draws: by asking the calling editor
// (IHisCond), as digit-feature patterns ("数字特征过滤") or as position patterns
// ("定位过滤"). The dialogs collect the draws and the way of describing them; the lines
// are made here.
#include "core/filters/advanced/SupFilter.h"

#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* HisCondBadDrawText = "可能存在不符合格式的开奖数据,请检查!";
inline constexpr const char* HisCondNoDrawText = "对不起，请至少选择一期开奖号码！";
inline constexpr const char* HisCondEmptyText = "对不起，生成的过滤条件为空！";
inline constexpr const char* HisCondNoLegalLineText =
    "对不起，要导入的文件中没有任何合法的单式结果！";
inline constexpr const char* HisCondClearAskText = "导入文件前需要先清空原有数据吗？";

// How the chosen draws are described.
struct THisCondChoice {
    enum TPage { Fixed = 0, Run = 1, Type = 2 };
    int Page = Fixed;
    std::string Mask;      // "Y"/"n" per position (page Fixed)
    int RunLength = 1;     // page Run
    int PositionCount = 0; // positions the runs lie among
    std::string TypeNames; // page Type: one name, or all joined by ","
    std::string ValueMask; // page Type
};

// Which digits of a position pattern "定位过滤" keeps.
enum class TDigitChoice { Both = 0, Units = 1, Tens = 2 };

class THisCondGen {
public:
    // Masks of n characters with "Y" at i .. i + r - 1, for i = 1 .. n - r + 1.
    static std::vector<std::string> RunMasks(int runLength, int positionCount);

    // The lines of one IHisCond call per draw, in order. False when a call failed: the
    // lines made before it stay in lines.
    static bool Face(IHisCond& editor, const std::vector<std::string>& draws,
                     const THisCondChoice& choice, std::vector<std::string>& lines);
    // prefix: the action prefix and the feature name ("K|数字奇偶特征"); big numbers are those
    // of rule.
    static std::vector<std::string> Eigen(const TLotBaseRule& rule, const std::string& prefix,
                                          const std::vector<std::string>& draws,
                                          const THisCondChoice& choice);
    // prefix: "D|" or "K|".
    static std::vector<std::string> DisComb(const std::string& prefix,
                                            const std::vector<std::string>& draws,
                                            const THisCondChoice& choice, TDigitChoice digits);

    // The dialog's answer: the lines joined by CR LF, without repeats when dedupe (the first
    // of each kept, order kept).
    static std::string Answer(const std::vector<std::string>& lines, bool dedupe);

    // Index range (newest first) the draw page starts with: the issue before current (the
    // first entry when current is not listed) down to defaultIssues entries.
    static void DefaultRange(const std::vector<std::string>& issuesNewestFirst,
                             const std::string& current, int defaultIssues, int& newest,
                             int& oldest);
    // The lines of an imported file that have the length of a single ticket
    // (3 * codeCount - 1); dropped counts the others.
    static std::vector<std::string> LegalLines(const std::vector<std::string>& lines, int codeCount,
                                               int& dropped);
    // "文件导入完毕，本次共导入合法单式结果 n 条！"
    static std::string ImportedText(int count);
};

} // namespace jdx
