#pragma once
// The base of the advanced filters: a condition of independent lines behind the optional
// header lines "E|min-max" (own window) and "S|min-max" (this filter's outer window). A
// ticket's error count is the number of lines that fire; counting stops as soon as the own
// window is broken. Also the interfaces through which assistants ask an editor about its
// selected line.
#include "core/filters/Filter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* SupUnsupportedOpText = "该过滤条件不支持该操作!";
inline constexpr const char* HisCondUnsupportedText = "该过滤条件不支持该生成方式!";
inline constexpr const char* SupBadParamsText = "对不起，请正确设置条件参数！";
inline constexpr const char* SupEmptyConditionText = "对不起，当前过滤条件为空！";
inline constexpr const char* SupDuplicateLineText = "该过滤条件已经存在，确实需要再次添加?";
inline constexpr const char* SupDefaultInfoText = "注：符合以上条件的投注将被滤除";
inline constexpr const char* HisIncompleteText = "对不起，历史开奖结果不完整，请检查！";

// "批量过滤助手完成，本次成功更新 n 条过滤条件的参数值！"
std::string BatchAideDoneText(int changed);

// History-condition generation (each answers condition lines joined by CR LF). An editor
// that does not offer a mode shows HisCondUnsupportedText and answers false.
class IHisCond {
public:
    virtual ~IHisCond() = default;
    virtual bool HisCondFixed(const std::string& draw, const std::string& mask,
                              std::string& lines) = 0;
    virtual bool HisCondRun(const std::string& draw, int runLength, std::string& lines,
                            int positionCount) = 0;
    virtual bool HisCondType(const std::string& draw, const std::string& attributeNames,
                             std::string& lines, const std::string& valueMask) = 0;
};

// The value the editor's selected line takes for a draw.
class IHelp {
public:
    virtual ~IHelp() = default;
    virtual int LineValue(const TByteArrayChip& draw) = 0;
};

// Whether a draw follows the editor's selected line, with a text describing the draw.
class IHtml {
public:
    virtual ~IHtml() = default;
    virtual bool MatchLine(const TByteArrayChip& draw, std::string& text) = 0;
};

class TSupFilter : public TFilter {
public:
    explicit TSupFilter(TSession& session);

    // Body lines after the header lines; filled by ParseHeader.
    std::vector<std::string> FLines;
    // This filter's own outer window ("超容错"); only the two-range filters use it.
    bool FSupWinOn = false;
    int32_t FSupWinMin = 0;
    int32_t FSupWinMax = 0;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Available() override;
    bool Prepare() override;

    // Splits FCondition into header windows and FLines; false when no body line is left.
    bool ParseHeader();
    // The count already breaks the own window (or is positive without one).
    bool StopCounting(int count) const { return FErrOn ? count > FErrMax : count > 0; }

    static std::string ToOneLine(std::string_view text) { return jdx::ToOneLine(text); }
    static std::string FromOneLine(std::string_view text) { return jdx::FromOneLine(text); }

protected:
    // The Edit of the catalogue classes: the editor registered for FName.
    bool EditWithRegisteredEditor(const TFilterEditors& editors) { return TFilter::Edit(editors); }

    // The counting loop: fires(i) for line i in order, stopping early once the verdict is
    // certain.
    template <typename Fires> int CountFiring(size_t lineCount, Fires&& fires) const {
        int count = 0;
        for (size_t i = 0; i < lineCount; ++i)
            if (fires(i) && StopCounting(++count))
                break;
        return count;
    }

    // One debug item for a line with one test: added when it fires or showAll.
    void DebugLine(size_t line, int value, bool fires, bool showAll, TDebugResult& result) const;

    // The value of line `line` for sample `sample` (its numbers given); nullopt stops the
    // aide (its history ran out).
    using TSampleValue =
        std::function<std::optional<int>(size_t line, size_t sample, const TByteArrayChip&)>;
    // The batch aide: prepares on the lines, then gives the text after the last ":" of
    // each line the coverage range of its sample values (as a count list when countList).
    // Answers the number of lines changed.
    int AideLines(std::vector<std::string>& lines, const TBatFltSet& set, const TSampleValue& value,
                  bool countList = false);
};

} // namespace jdx
