#pragma once
// "遗漏尾数过滤": "K-M0\2479:0,1" counts the ticket numbers that end in one of the digits
// ("\": every such number; "/": each last digit once) and removes ("D-") or keeps ("K-")
// the tickets whose count is listed. "H"/"M" and the issue index before the digits only
// tell the editor where the digits came from.
#include "core/filters/advanced/SupFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* MissGWFilterName = "遗漏尾数过滤";

struct TMissGWSet {
    bool Delete = false;
    bool All = false;
    std::string Digits;
    uint64_t Counts = 0;
    unsigned DigitSet = 0; // bit d for each digit d of Digits
};

class TMissGWFilter : public TSupFilter {
public:
    explicit TMissGWFilter(TSession& session);

    std::vector<TMissGWSet> FSets;

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;

private:
    int Value(size_t i, const TByteArrayChip& numbers) const;
    bool Fires(size_t i, int value) const;
};

} // namespace jdx
