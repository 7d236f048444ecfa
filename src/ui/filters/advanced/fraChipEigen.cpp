#include "ui/filters/advanced/fraChipEigen.h"

#include "core/lottery/LotteryDef.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace jdx::ui {

TfraChipEigen::TfraChipEigen(const TLotteryInfo& lottery, QWidget* parent) : QFrame(parent) {
    auto* grid = new QGridLayout(this);
    const int count = lottery.CodeCountA + lottery.CodeCountB;
    for (size_t k = 0; k < cbxChip.size(); ++k) {
        const QString n = QString::number(k + 1);
        lblBit[k] = new QLabel("第" + n + "位", this);
        lblBit[k]->setObjectName("lblBit" + n);
        cbxChip[k] = new QComboBox(this);
        cbxChip[k]->setObjectName("cbxChip" + n);
        grid->addWidget(lblBit[k], 0, static_cast<int>(k));
        grid->addWidget(cbxChip[k], 1, static_cast<int>(k));
        lblBit[k]->setVisible(static_cast<int>(k) < count);
        cbxChip[k]->setVisible(static_cast<int>(k) < count);
    }
}

void TfraChipEigen::SetFeatureItems(const QString& items) {
    const QStringList list = items.split("\n", Qt::SkipEmptyParts);
    for (QComboBox* box : cbxChip) {
        box->clear();
        box->addItems(list);
        box->setCurrentIndex(0);
    }
}

QString TfraChipEigen::PatternText() const {
    QString text;
    // isHidden() tells only of boxes hidden by the constructor; isVisible() would also be false
    // while the window is not shown yet, and the pattern would come out empty.
    for (QComboBox* box : cbxChip)
        if (!box->isHidden())
            text += box->currentIndex() <= 0 ? QChar('*') : QChar('0' + box->currentIndex() - 1);
    return text;
}

void TfraChipEigen::SetPatternText(const QString& text) {
    for (int k = 0; k < static_cast<int>(cbxChip.size()) && k < text.size(); ++k) {
        const QChar c = text[k];
        // '*' gives index 0 and '2' gives index 3. Other characters give -1 and leave their box
        // unchanged, as does '2' when the kind has just two features.
        const int index = c == '*' ? 0 : (c >= '0' && c <= '2' ? c.unicode() - '0' + 1 : -1);
        if (index >= 0 && index < cbxChip[static_cast<size_t>(k)]->count())
            cbxChip[static_cast<size_t>(k)]->setCurrentIndex(index);
    }
}

} // namespace jdx::ui
