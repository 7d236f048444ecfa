/*
 * Offers the hit counts as a row of check items and exchanges the ticked ones as text. Item k
 * carries the label k, which lets the methods use the row index and the count interchangeably. The
 * check states in the list are the only state; the two links just rewrite them.
 */
#include "ui/filters/advanced/fraShotCount.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

// One digit per label is what lets SetTickedText search the text for each label; with a label
// "10", the text "10" would tick 0 and 1 too.
constexpr int ItemCount = 8;

QLabel* NewLink(QWidget* parent, const char* name, const char* caption) {
    // The href is needed only to make the label emit linkActivated; the click is handled by the
    // connected slot.
    auto* label = new QLabel(QString("<a href=\"#\">") + caption + "</a>", parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

} // namespace

TfraShotCount::TfraShotCount(QWidget* parent) : QFrame(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    chkValue = new QListWidget(this);
    chkValue->setObjectName("chkValue");
    chkValue->setFlow(QListView::LeftToRight);
    chkValue->setWrapping(true);
    for (int k = 0; k < ItemCount; ++k) {
        auto* item = new QListWidgetItem(QString::number(k), chkValue);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The height is taken from row 0, so the items must be added first. It leaves room for two
    // wrapped lines.
    chkValue->setMaximumHeight(chkValue->sizeHintForRow(0) * 2 + 8);
    layout->addWidget(chkValue);
    auto* links = new QHBoxLayout;
    lblAllSel = NewLink(this, "lblAllSel", "全选");
    lblUnSel = NewLink(this, "lblUnSel", "反选");
    links->addWidget(lblAllSel);
    links->addWidget(lblUnSel);
    links->addStretch();
    layout->addLayout(links);
    connect(lblAllSel, &QLabel::linkActivated, this, &TfraShotCount::SelectAll);
    connect(lblUnSel, &QLabel::linkActivated, this, &TfraShotCount::InvertAll);
}

QString TfraShotCount::TickedText() const {
    QStringList ticked;
    for (int k = 0; k < chkValue->count(); ++k)
        if (chkValue->item(k)->checkState() == Qt::Checked)
            ticked << chkValue->item(k)->text();
    return ticked.join(',');
}

void TfraShotCount::SetTickedText(const QString& text) {
    for (int k = 0; k < chkValue->count(); ++k)
        chkValue->item(k)->setCheckState(text.contains(QString::number(k)) ? Qt::Checked
                                                                           : Qt::Unchecked);
}

// Items outside the range are unticked, so nothing of the earlier choice remains; with a greater
// than b the whole list is cleared.
void TfraShotCount::TickRange(int a, int b) {
    for (int k = 0; k < chkValue->count(); ++k)
        chkValue->item(k)->setCheckState(k >= a && k <= b ? Qt::Checked : Qt::Unchecked);
}

void TfraShotCount::SelectAll() {
    TickRange(0, ItemCount - 1);
}

void TfraShotCount::InvertAll() {
    for (int k = 0; k < chkValue->count(); ++k) {
        QListWidgetItem* item = chkValue->item(k);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

} // namespace jdx::ui
