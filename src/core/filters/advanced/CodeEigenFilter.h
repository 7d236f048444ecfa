#pragma once
// "数字特征过滤": lines "K|<feature name>:<pattern>" with one character per ticket position
// ("*" any, else the position's digit-feature character), removing or keeping the tickets
// that follow the pattern. Every line is counted.
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* CodeEigenFilterName = "数字特征过滤";

struct TEigenFltSet {
    int Kind = 0;
    std::string Pattern;
    bool Delete = false;
    int Required = 0;              // positions up to the last constrained one
    std::vector<uint64_t> Allowed; // per position: numbers whose feature fits
};
using TArrEigenFltSet = std::vector<TEigenFltSet>;

class TCodeEigenFilter : public TSupFilter {
public:
    explicit TCodeEigenFilter(TSession& session);

    TArrEigenFltSet FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // The seven feature names of the filter in kind order.
    static std::span<const std::string_view> FeatureNames();
    // The kind of a feature name, also of the generator's further names; -1 for others.
    static int FeatureKind(std::string_view name);
    // Big numbers are those of rule.
    static bool ParseLine(const TLotBaseRule& rule, std::string_view line, TEigenFltSet& set);
    static bool Matches(const TEigenFltSet& set, const TByteArrayChip& numbers);
};

} // namespace jdx
