#pragma once
// The digit-feature pattern frame: one box per ticket position, item 0 "任意" (any) and the
// feature kind's items after it.
#include "core/lottery/LotteryDef.h"

#include <QFrame>
#include <QString>

#include <array>

class QComboBox;
class QLabel;

namespace jdx::ui {

class TfraChipEigen : public QFrame {
    Q_OBJECT
public:
    // As many positions as the lottery's tickets have numbers.
    explicit TfraChipEigen(const TLotteryInfo& lottery, QWidget* parent = nullptr);

    // Every box gets the items of the text (one per line) and selects item 0.
    void SetFeatureItems(const QString& items);
    // "*" for item 0, "0", "1", "2" for items 1, 2, 3 of each visible box.
    QString PatternText() const;
    void SetPatternText(const QString& text);

private:
    std::array<QComboBox*, 8> cbxChip{};
    std::array<QLabel*, 8> lblBit{};
};

} // namespace jdx::ui
