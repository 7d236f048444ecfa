/*
 * Builds a row of number boxes from a lottery rule and converts between the chosen entries and the
 * draw text. SetRule has to run first: DrawCode and SetDrawText work on the boxes it creates and
 * on FBasic, the index at which the special numbers begin.
 */
#include "ui/stats/fraKjSingle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace jdx::ui {

TfraKjSingle::TfraKjSingle(QWidget* parent) : QWidget(parent) {
    setObjectName("fraKjSingle1");
    new QHBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void TfraKjSingle::SetRule(const TLotBaseRule& rule) {
    // Labels, boxes and the trailing stretch of an earlier rule are removed here; the stretch has
    // no widget, and deleting null does nothing.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    FBoxes.clear();
    FBasic = rule.KjBaseCodeCount;
    const int boxes = std::min(MaxBoxes, rule.KjBaseCodeCount + rule.KjSpecCodeCount);
    // "**" must stay at index 0, because SetDrawText falls back to that index. Numbers are padded
    // to two digits, so 5 is offered as "05" and the text "5" would not match.
    QStringList numbers{"**"};
    for (int n = rule.CodeMin; n <= rule.CodeMax; ++n)
        numbers << QString("%1").arg(n, 2, 10, QChar('0'));
    for (int i = 0; i < boxes; ++i) {
        if (i >= FBasic)
            layout()->addWidget(new QLabel(QString::fromUtf8("特别码"), this));
        auto* box = new QComboBox(this);
        box->setObjectName(QString("cbxCode%1").arg(i + 1));
        box->addItems(numbers);
        layout()->addWidget(box);
        FBoxes.push_back(box);
    }
    static_cast<QHBoxLayout*>(layout())->addStretch(1);
}

QString TfraKjSingle::DrawCode() const {
    QString code;
    for (int i = 0; i < static_cast<int>(FBoxes.size()); ++i) {
        // Six basic numbers and one special give "01 02 03 04 05 06 + 07".
        if (i > 0)
            code += i >= FBasic ? " + " : " ";
        code += FBoxes[static_cast<size_t>(i)]->currentText();
    }
    return code;
}

void TfraKjSingle::SetDrawText(const QString& text) {
    const QStringList numbers = QString(text).replace(" + ", " ").split(' ', Qt::SkipEmptyParts);
    for (int i = 0; i < static_cast<int>(FBoxes.size()); ++i) {
        QComboBox* box = FBoxes[static_cast<size_t>(i)];
        const int index = i < numbers.size() ? box->findText(numbers[i]) : -1;
        box->setCurrentIndex(std::max(index, 0));
    }
}

} // namespace jdx::ui
