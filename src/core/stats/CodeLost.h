#pragma once
// Omission statistics: for every value an attribute of a draw can take, how often it
// occurred in a range of draws and in the whole history, against its theoretical rate,
// and how many draws ago it was last seen.
#include "core/lottery/LotteryDef.h"

#include <memory>
#include <string>
#include <vector>

namespace jdx {

// What the statistics list shows: titled columns with widths, rows of texts.
struct TStatTable {
    struct TColumn {
        std::string Title;
        int Width = 80;
    };
    std::vector<TColumn> Columns;
    std::vector<std::vector<std::string>> Rows;
};

using TDrawTexts = std::vector<std::string>; // draw texts, oldest first

inline constexpr const char* StatFailedText = "统计出错，可能存在错误历史数据或历史数据不存在!";

class TCodeLost {
public:
    virtual ~TCodeLost() = default;

    // Builds the value list, then the value count, then the mask, for draws of the rule.
    void Create(const TLotBaseRule& rule);

    // NumbersValue of the draw's numbers.
    int GetValue(const std::string& drawText) const;
    virtual int NumbersValue(const TByteArrayChip& numbers) const;
    // Per value of Values(): the share (in percent) of all tickets of the rule's game that
    // show it, counted over every ticket of the game.
    virtual std::vector<double> GetTheoryRates() const;
    virtual int GetValueCount() const;
    virtual std::vector<std::string> CreateValueList() const;
    virtual int GetMiss(const std::string& value, const TDrawTexts& draws) const;
    virtual int GetHitCount(const std::string& value, const TDrawTexts& draws) const;
    virtual void InitColumns(TStatTable& view) const;
    virtual std::string GetName() const { return "单号遗漏"; }
    // Throws std::domain_error when a range is empty (its rates cannot be computed).
    void Fill(const TDrawTexts& allDraws, const TDrawTexts& rangeDraws, TStatTable& view) const;

    const std::vector<std::string>& Values() const { return FValues; }
    int ValueCount() const { return FValueCount; }
    // GetTheoryRates, worked out once per game.
    const std::vector<double>& TheoryRates() const;

protected:
    const TLotBaseRule& Rule() const { return FRule; }
    // Whether a draw counts as showing the value (base: its GetValue equals the value).
    virtual bool Shows(const std::string& value, const std::string& drawText) const;

    // Share of each value of Values() among all tickets that NumbersValue gives.
    std::vector<double> CountedRates() const;

    TLotBaseRule FRule;
    std::vector<std::string> FValues;
    int FValueCount = 0;
    std::string FMask;
    mutable std::vector<double> FTheoryRates;
    mutable std::string FTheoryGame; // the rule the rates were counted for
};

class TOneCodeLost : public TCodeLost {
public:
    std::vector<std::string> CreateValueList() const override;
    std::vector<double> GetTheoryRates() const override;
    std::string GetName() const override { return "单号遗漏"; }

protected:
    bool Shows(const std::string& value, const std::string& drawText) const override;
};

class TEndLost : public TCodeLost {
public:
    std::vector<std::string> CreateValueList() const override;
    std::vector<double> GetTheoryRates() const override;
    std::string GetName() const override { return "尾号遗漏"; }

protected:
    bool Shows(const std::string& value, const std::string& drawText) const override;
};

class TSumCodeLost : public TCodeLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::vector<std::string> CreateValueList() const override;
    int GetValueCount() const override;
    std::string GetName() const override { return "号码和值"; }

protected:
    // Sums of the k smallest and the k largest numbers of the range.
    void SumBounds(int& minSum, int& maxSum, int& k) const;
};

class TAverageLost : public TSumCodeLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::vector<std::string> CreateValueList() const override;
    int GetValueCount() const override;
    std::string GetName() const override { return "平均值"; }
};

class TSumEndLost : public TCodeLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::vector<std::string> CreateValueList() const override;
    int GetValueCount() const override { return 10; }
    std::string GetName() const override { return "和值尾"; }
};

// The count attributes: values 0 ... CodeCount.
class TCountLost : public TCodeLost {
public:
    int GetValueCount() const override;
};

class TOddCountLost : public TCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::string GetName() const override { return "奇号个数"; }
};

class TEvenCount : public TOddCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::string GetName() const override { return "偶号个数"; }
};

class TBigCountLost : public TCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::string GetName() const override { return "大号个数"; }
};

class TLitCountLost : public TBigCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::string GetName() const override { return "小号个数"; }
};

class TPrimeCountLost : public TCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::string GetName() const override { return "质号个数"; }
};

class TBreakPointLost : public TCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::vector<std::string> CreateValueList() const override;
    std::string GetName() const override { return "尾号断点"; }
};

class TReCodeLost : public TCountLost {
public:
    int NumbersValue(const TByteArrayChip& numbers) const override;
    std::string GetName() const override { return "尾号重号"; }
};

template <class T> std::unique_ptr<T> MakeCodeLost(const TLotBaseRule& rule) {
    auto lost = std::make_unique<T>();
    lost->Create(rule);
    return lost;
}

} // namespace jdx
