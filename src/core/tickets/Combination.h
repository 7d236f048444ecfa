#pragma once
// Enumerates the k-subsets of n labelled elements in lexicographic order, optionally keeping
// only those with a required number of banker ("胆") elements, and writes the kept subsets
// as ticket text. Subsets are produced one at a time straight into a record sink, so memory
// stays flat whatever C(n, k) is.
#include "core/lottery/LotteryDef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

using TByteArray = std::vector<uint8_t>;

// Receives ticket texts one at a time (the store writer, a raw byte stream, a line list).
class IRecordSink {
public:
    virtual ~IRecordSink() = default;
    // false stops the producer (write error or cancel).
    virtual bool WriteRecord(std::string_view text) = 0;
    // Texts of length bytes each, back to back; answers how many were taken, fewer than
    // given when the sink stopped. Sinks that can take a run at once override it.
    virtual size_t WriteRecords(std::string_view texts, size_t length) {
        size_t taken = 0;
        for (size_t at = 0; at + length <= texts.size(); at += length, ++taken)
            if (!WriteRecord(texts.substr(at, length)))
                break;
        return taken;
    }
    // The same for texts the producer knows to have no blank at either end: a sink that
    // trims may take them as they are.
    virtual size_t WriteTrimmedRecords(std::string_view texts, size_t length) {
        return WriteRecords(texts, length);
    }
};

// Writes texts back to back with no separator, as a raw stream would.
class TBytesSink : public IRecordSink {
public:
    bool WriteRecord(std::string_view text) override {
        Bytes.append(text);
        return true;
    }
    std::string Bytes;
};

// Adds every text as one line.
class TLinesSink : public IRecordSink {
public:
    explicit TLinesSink(std::vector<std::string>& lines) : FLines(lines) {}
    bool WriteRecord(std::string_view text) override {
        FLines.emplace_back(text);
        return true;
    }

private:
    std::vector<std::string>& FLines;
};

struct TDanSet {
    int Count = 0;
    TByteArray Codes; // element indexes, ascending
    int Min = 0;
    int Max = 0;
};
using TArrDanSet = std::vector<TDanSet>;

class TCombination {
public:
    enum TMode { ModePlain = 0, ModeDanRange = 2, ModeDanGroups = 3 };

    // n elements 1..n, c banker elements (mode 2), subsets of k.
    TCombination(int elementCount, int danCount, int pickCount);

    // Line i of text is the label of element i (callers start with a line break).
    void SetLabels(std::string_view text);
    void SetSuffix(std::string_view suffix) { FSuffix = suffix; }
    // The c numbers of a ticket text become banker elements; false when one is no label.
    bool SetDanCodes(std::string_view ticketText);
    void SetDanRange(int min, int max) {
        FDanMin = min;
        FDanMax = max;
    }
    // "ticket:min-max;ticket:min-max..." groups for mode 3.
    bool SetDanGroups(std::string_view text);

    // Selects the mode the next write enumerates with and resets the result count.
    void Execute(int mode);

    // Every kept subset of the selected mode, in lexicographic order, as the labels of its
    // indexes joined by one blank, trimmed, followed by the suffix. Returns the number written
    // (stops early when the sink refuses a record).
    int64_t WriteToStream(IRecordSink& sink);
    int64_t AddToStrings(std::vector<std::string>& list);
    // The kept subsets as element indexes (ascending); the callback answers false to stop.
    int64_t ForEachSubset(const std::function<bool(const TByteArray& subset)>& visit);

    // Kept subsets of the last enumeration.
    int64_t ResultCount() const { return FResultCount; }

    int ElementCount() const { return FElementCount; }
    int PickCount() const { return FPickCount; }
    int DanCount() const { return FDanCount; }
    const TByteArray& DanCodes() const { return FDanCodes; }
    int DanMin() const { return FDanMin; }
    int DanMax() const { return FDanMax; }
    const TArrDanSet& DanGroups() const { return FDanGroups; }
    const std::vector<std::string>& Labels() const { return FLabels; }

    // C(n - f, k - f): the k-subsets of n elements that contain f given ones.
    static uint64_t CombinationCount(int n, int k, int fixed = 0);

private:
    int LabelIndex(std::string_view label) const;
    size_t UniformLabelWidth() const;
    bool Keeps(const TByteArray& subset) const;
    template <class TVisit> int64_t Enumerate(TVisit&& visit);

    uint8_t FElementCount = 0;
    uint8_t FPickCount = 0;
    int FMode = ModePlain;
    int64_t FResultCount = 0;
    int FDanCount = 0;
    TByteArray FDanCodes;
    int FDanMin = 0;
    int FDanMax = 0;
    TArrDanSet FDanGroups;
    std::vector<std::string> FLabels;
    std::string FSuffix;
};

} // namespace jdx
