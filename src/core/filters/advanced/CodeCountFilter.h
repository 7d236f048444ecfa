#pragma once
// The number-count filters: each line takes one attribute of the ticket over a group of
// positions and keeps or removes the ticket by whether it lies in a range:
// "K|YYYYYYY:号码和值:90-130". Five catalogue names share the class family; the kind only
// chooses the editor's lists, except for the three attributes with outside data (miss
// total, dispersion against the ticket itself and against the previous draw).
#include "core/filters/advanced/SupFilter.h"
#include "core/lottery/dmLotteryStat.h"
#include "core/tickets/LtcFunc.h"

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

inline constexpr const char* CodeCountFilterName = "号码个数过滤";
inline constexpr const char* CodeSumFilterName = "号码和值过滤";
inline constexpr const char* SeqCodeCountFilterName = "连续号码过滤";
inline constexpr const char* CodeMissFilterName = "遗漏总值过滤";
inline constexpr const char* DisperseFilterName = "散度偏度过滤";

inline constexpr int AttrDispersion = 71; // "号码散度"
inline constexpr int AttrMissTotal = 501; // "号码遗漏总值"
inline constexpr int AttrSkewness = 601;  // "号码偏度"

// One condition line.
struct TFZFltSet {
    bool Delete = false;
    int32_t Attr = 0;
    std::string Mask;
    int32_t Min = 0;
    int32_t Max = 0;
    TPositionMask Positions = 0; // Mask, parsed
};

class TCodeCountFilter : public TSupFilter {
public:
    explicit TCodeCountFilter(TSession& session);

    std::vector<TFZFltSet> FSets;
    int32_t FKind = 0; // 0 count, 1 sum, 2 runs, 3 miss total, 4 dispersion

    int ErrorCount(std::string_view ticket) override;
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override;
    bool Edit(const TFilterEditors& editors) override;
    bool Prepare() override;
    int BatchAide(std::vector<std::string>& lines, TBatFltSet& set) override;
    // Loads outside data at the end of a successful Prepare.
    virtual void AfterPrepare() {}

    // The attribute names the editor offers for a kind, in list order (empty outside 0..4).
    static std::span<const std::string_view> KindAttributes(int kind);
    // A new filter of the class for the kind (the editor's CreateFilter); nullptr outside 0..4.
    static std::unique_ptr<TCodeCountFilter> CreateKind(TSession& session, int kind);

protected:
    // Value of line i for the numbers; previous is the value of the line before it.
    virtual int LineValue(size_t i, const TByteArrayChip& numbers, int previous) const;
    bool LineFires(size_t i, int value) const;
};

class TCodeSumFilter : public TCodeCountFilter {
public:
    explicit TCodeSumFilter(TSession& session);
};

class TSeqCodeCountFilter : public TCodeCountFilter {
public:
    explicit TSeqCodeCountFilter(TSession& session);
};

class TCodeMissFilter : public TCodeCountFilter {
public:
    explicit TCodeMissFilter(TSession& session);

    // Miss value going into the issue on sale; entry n - 1 for number n.
    TNumberCounts FMissTable{};

    // Counts every firing line (no early stop); every line is a miss total.
    int ErrorCount(std::string_view ticket) override;
    // The count against the miss values going into the given issue (for validation against
    // past draws); the prepared table stays as it is.
    int ErrorCountEx(std::string_view ticket, std::string_view issue) override;
    void AfterPrepare() override;

protected:
    int LineValue(size_t i, const TByteArrayChip& numbers, int previous) const override;

private:
    int CountAll(const TByteArrayChip& numbers, const TNumberCounts& miss) const;
    // The miss table of the issue ErrorCountEx was last asked about (validation asks about
    // one issue for many tickets, possibly from several threads).
    std::mutex FExLock;
    std::string FExIssue;
    TNumberCounts FExMiss{};
    bool FExValid = false;
};

class TDisperseFilter : public TCodeCountFilter {
public:
    explicit TDisperseFilter(TSession& session);

    // Numbers of the draw before the issue on sale; empty when it is missing.
    TByteArrayChip FPrevDraw;

    void AfterPrepare() override;

protected:
    int LineValue(size_t i, const TByteArrayChip& numbers, int previous) const override;

private:
    // Per line: the distance from each number 0..63 to the nearest selected number of the
    // previous draw (1000 when it has none), so the skewness is a lookup per position.
    std::vector<std::array<uint16_t, 64>> FNearest;
};

} // namespace jdx
