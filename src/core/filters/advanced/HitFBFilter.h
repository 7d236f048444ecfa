#pragma once
// "分组分布过滤": which share of a list of media compounds the ticket meets with one of the
// chosen counts of common numbers. The condition is the compound list on one line (CR -> "|",
// LF -> "#"), then lines "nnnnYYYY:5.0~20.0|0.0~30.0": the hit-count mask (character k for
// count k), the share range in percent and the tolerance range in percent.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* HitFBFilterName = "分组分布过滤";

// A percentage text ("33.3333") as percent x 10000, rounded to the nearest, ties to even;
// false when it does not convert.
bool ParseShare(std::string_view text, int64_t& share);

struct TMZFBSet {
    uint64_t Hits = 0; // bit k: hit count k is chosen
    int64_t Min = 0;
    int64_t Max = 0;
    int64_t OuterMin = 0;
    int64_t OuterMax = 0;
};
using TArrMZFB = std::vector<TMZFBSet>;

class THitFBFilter : public TSupFilter {
public:
    explicit THitFBFilter(TSession& session);

    TArrMZFB FSets;
    std::vector<std::string> FMedia;

    int ErrorCount(std::string_view ticket) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

    // The compound list as it is stored on the condition's first line, and back.
    static std::string EncodeMedia(const std::vector<std::string>& media);
    static std::vector<std::string> DecodeMedia(std::string_view line);

private:
    std::vector<uint64_t> FMediaSets;  // FMedia, parsed
    std::vector<int64_t> FShareOfHits; // share of a compounds met, for a = 0 .. FMedia.size()
};

} // namespace jdx
