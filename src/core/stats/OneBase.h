#pragma once
// Calculators that turn the numbers of one draw into one attribute value, looking only at
// the positions whose mask character is "Y".
#include "core/lottery/LotteryDef.h"

#include <memory>
#include <string>
#include <string_view>

namespace jdx {

class TOneBase {
public:
    virtual ~TOneBase() = default;
    virtual std::string GetName() const = 0;
    virtual int GetValue(const TByteArrayChip& numbers, std::string_view mask) const = 0;

protected:
    // The masked numbers in ascending order.
    static TByteArrayChip Masked(const TByteArrayChip& numbers, std::string_view mask);
};

class TSum : public TOneBase {
public:
    std::string GetName() const override { return "号码和值"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

class TSumEnd : public TSum {
public:
    std::string GetName() const override { return "和尾数"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

class TOddCount : public TOneBase {
public:
    std::string GetName() const override { return "奇号个数"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

// Nearest integer of the mean, halves to even.
class TAverage : public TOneBase {
public:
    std::string GetName() const override { return "平均值"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

// Numbers at or above (CodeMax + 2) / 2 (integer division) of the rule.
class TBigCount : public TOneBase {
public:
    explicit TBigCount(const TLotBaseRule& rule) : FCodeMax(rule.CodeMax) {}
    std::string GetName() const override { return "大号个数"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;

private:
    int FCodeMax;
};

class TPrime : public TOneBase {
public:
    std::string GetName() const override { return "质号个数"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

// Neighbouring pairs whose last digits differ.
class TBreakPoint : public TOneBase {
public:
    std::string GetName() const override { return "尾号断点"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

// Numbers whose last digit an earlier number already had.
class TReCodeCount : public TOneBase {
public:
    std::string GetName() const override { return "尾号重号"; }
    int GetValue(const TByteArrayChip& numbers, std::string_view mask) const override;
};

} // namespace jdx
