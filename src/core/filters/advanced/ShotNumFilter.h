#pragma once
// "号码匹配过滤": the test of "冷号过滤" ("K|03 11 18 24 29:2,3"), with an editor that takes
// whole ticket files as number sets. Also the record of "尾数匹配过滤".
#include "core/filters/advanced/CoolFilter.h"

#include <cstdint>
#include <string>

namespace jdx {

inline constexpr const char* ShotNumFilterName = "号码匹配过滤";

struct TShotNumSet {
    std::string Numbers;
    bool Delete = false;
    uint64_t Counts = 0;
};

class TShotNumFilter : public TCoolFilter {
public:
    explicit TShotNumFilter(TSession& session);
};

} // namespace jdx
