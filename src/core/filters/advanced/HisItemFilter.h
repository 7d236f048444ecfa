#pragma once
// "历史排除过滤": lines "G<k>:<attribute>" remove tickets whose attribute equals that of the
// draw k places before the issue on sale (0 = the latest draw).
#include "core/filters/advanced/SupFilter.h"

#include <span>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* HisItemFilterName = "历史排除过滤";

struct THisItemSet {
    int32_t Attr = 0;
    int32_t Target = 0;
};

class THisItemFilter : public TSupFilter {
public:
    explicit THisItemFilter(TSession& session);

    std::vector<THisItemSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // The 35 attribute names the editor offers, in list order.
    static std::span<const std::string_view> EditorAttributes();
};

} // namespace jdx
