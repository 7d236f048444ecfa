#pragma once
// The result shrink "中N保N-c": keeps a subset of the store's tickets such that every removed
// ticket differs from some kept ticket in at most c numbers. Pivots are taken roughly from
// the farthest candidates first; the kept tickets are the ones no pivot removed.
#include <cstdint>
#include <filesystem>

namespace jdx {

class IProgress;

inline constexpr const char* ShrinkProgressText = "正在处理投注结果，请稍等 ...";

class TResultShrink {
public:
    // Level 1..3: rewrites the store with the kept tickets and answers their count; -1 for an
    // empty store or a cancelled run (store unchanged); any other level does nothing and
    // answers 0. Throws std::runtime_error with the message for the user when the store is
    // damaged or cannot be rewritten (store unchanged). progress shows the run and may
    // cancel it.
    static int64_t ShrinkResult(const std::filesystem::path& store, int level, IProgress& progress);
};

} // namespace jdx
