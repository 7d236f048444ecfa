#pragma once
// The dialog of "随机选注" (TRandSelectCommand): the count and the source of the tickets
// to keep. The options persist in the section named after the dialog.
#include "core/commands/RandSelectCommand.h"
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
    using TSource = TRandSource;

    TfrmRandSelect(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TfrmRandSelect() override;

    // "开始选注"; true when the store was rewritten.
    bool btnStartClick();

    std::function<void()> StoreWritten; // after the store was rewritten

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
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
