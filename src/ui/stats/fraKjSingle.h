#pragma once
// The draw frame: one box per basic and special number of the game's draw, each offering
// "**" (not given) and every number of the range.
#include "core/lottery/LotteryDef.h"

#include <QWidget>

#include <vector>

class QComboBox;

namespace jdx::ui {

class TfraKjSingle : public QWidget {
    Q_OBJECT
public:
    // Boxes are limited to this many.
    static constexpr int MaxBoxes = 8;

    explicit TfraKjSingle(QWidget* parent = nullptr);

    void SetRule(const TLotBaseRule& rule);
    // The basic numbers separated by blanks, then " + " and each special number.
    QString DrawCode() const;
    // Box i takes the i-th number of the text (" + " counts as a blank), "**" when that
    // number is not offered or missing.
    void SetDrawText(const QString& text);

private:
    std::vector<QComboBox*> FBoxes;
    int FBasic = 0;
};

} // namespace jdx::ui
