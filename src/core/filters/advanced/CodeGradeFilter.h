#pragma once
// "号码等级和过滤": one line "min-max|0=numbers,1=numbers,...,9=numbers" keeps the tickets
// whose sum of the grades the user gave their numbers lies in min .. max.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace jdx {

inline constexpr const char* CodeGradeFilterName = "号码等级和过滤";

class TCodeGradeFilter : public TSupFilter {
public:
    explicit TCodeGradeFilter(TSession& session);

    TArrCodeGrade FGrades;
    int32_t FMin = 0;
    int32_t FMax = 0;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    int Value(const TByteArrayChip& numbers) const;

private:
    std::array<uint8_t, 64> FGradeOf{}; // grade of number n, from FGrades
};

} // namespace jdx
