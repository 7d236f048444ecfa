#pragma once
// "随机选注": keeps a chosen number of the store's tickets, spread evenly or drawn at random
// from all, the odd or the even record numbers. The options persist in the section named
// after the dialog.
#include "ui/shell/frmBase.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace jdx::ui {

class TfrmRandSelect : public TfrmBase {
    Q_OBJECT
public:
    enum class TSource { All, Odd, Even, Spread };

    explicit TfrmRandSelect(QWidget* parent = nullptr);
    ~TfrmRandSelect() override;

    // Keeps n of tickets: every step-th with Spread, else after dropping the even (Odd) or
    // odd (Even) 1-based positions, random removals until n remain.
    static void Select(std::vector<std::string>& tickets, int64_t n, TSource source,
                       std::mt19937_64& random);

    // "开始选注"; true when the store was rewritten.
    bool btnStartClick();

    std::function<void()> BeforeWrite;  // before the store is rewritten
    std::function<void()> StoreWritten; // after it was

protected:
    void done(int result) override;

private:
    void ReadOptions();
    void WriteOptions() const;
    TSource Source() const;

    QRadioButton* rdbMoneyLimit;
    QRadioButton* rdbMoneyNoLimit;
    QRadioButton* rdbAll;
    QRadioButton* rdbJiShu;
    QRadioButton* rdbOuShu;
    QRadioButton* rdbEquality;
    QLineEdit* edtMoney1;
    std::mt19937_64 FRandom;
};

} // namespace jdx::ui
