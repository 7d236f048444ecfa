#include "ui/filters/advanced/frmFltModCount.h"

#include "core/filters/advanced/ModCountFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/fraShotCount.h"
#include "ui/shell/AppHooks.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace jdx::ui {

TfrmFltModCount::TfrmFltModCount(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("余数过滤");
    HelpContext = 452;
    auto* divisors = new QGroupBox("第1步：选择除数(&D)", FilterPage());
    divisors->setObjectName("rdgDiv");
    auto* grid = new QGridLayout(divisors);
    rdgDiv = new QButtonGroup(this);
    for (int d = 3; d <= 10; ++d) {
        auto* radio = new QRadioButton(QString::number(d), divisors);
        radio->setObjectName("rdgDiv" + QString::number(d));
        rdgDiv->addButton(radio, d);
        grid->addWidget(radio, (d - 3) / 4, (d - 3) % 4);
    }
    EditorArea()->addWidget(divisors);
    auto* residues = new QGroupBox("第2步：选择余数(&M)", FilterPage());
    auto* residueLayout = new QVBoxLayout(residues);
    ckgMod = new QListWidget(residues);
    ckgMod->setObjectName("ckgMod");
    ckgMod->setFlow(QListView::LeftToRight);
    ckgMod->setWrapping(true);
    ckgMod->setMaximumHeight(60);
    residueLayout->addWidget(ckgMod);
    EditorArea()->addWidget(residues);
    fraShotCount1 = new TfraShotCount(FilterPage());
    fraShotCount1->setObjectName("fraShotCount1");
    EditorArea()->addWidget(fraShotCount1);
    auto* codes = new QFormLayout;
    edtCodes = new QLineEdit(FilterPage());
    edtCodes->setObjectName("edtCodes");
    edtCodes->setReadOnly(true);
    codes->addRow("可能号码：", edtCodes);
    EditorArea()->addLayout(codes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewErrHelpButton("RzButton1"));
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    connect(rdgDiv, &QButtonGroup::idClicked, this, &TfrmFltModCount::SetDivisor);
    connect(ckgMod, &QListWidget::itemChanged, this, &TfrmFltModCount::RefreshCodes);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        RunAttributeAssistant(ExtraText(), [this](const QString& range) {
            const int dash = range.indexOf('-');
            if (dash > 0)
                fraShotCount1->TickRange(range.left(dash).toInt(), range.mid(dash + 1).toInt());
        });
    });
    SetDivisor(9);
}

std::unique_ptr<TFilter> TfrmFltModCount::CreateFilter() {
    return std::make_unique<TModCountFilter>(FWorkspace);
}

int TfrmFltModCount::Divisor() const {
    // checkedId is -1 while no button is checked; the lower bound of 1 keeps the modulo in
    // RefreshCodes valid.
    return std::max(rdgDiv->checkedId(), 1);
}

// All remainders start unticked, so a change of divisor discards the earlier choice. Checking the
// button from code does not emit idClicked, so this method does not call itself again.
void TfrmFltModCount::SetDivisor(int divisor) {
    if (QAbstractButton* button = rdgDiv->button(divisor))
        button->setChecked(true);
    // Without the blocker each new item would emit itemChanged and run RefreshCodes on a
    // half-filled list; it is called once at the end instead.
    const QSignalBlocker blocker(ckgMod);
    ckgMod->clear();
    for (int r = 0; r < divisor; ++r)
        (new QListWidgetItem(QString::number(r), ckgMod))->setCheckState(Qt::Unchecked);
    RefreshCodes();
}

void TfrmFltModCount::RefreshCodes() {
    QStringList codes;
    const TLotBaseRule& rule = FWorkspace.CurrentLottery().RuleA;
    for (int n = rule.CodeMin; n <= rule.CodeMax; ++n) {
        const int r = n % Divisor();
        if (r < ckgMod->count() && ckgMod->item(r)->checkState() == Qt::Checked)
            codes << QString("%1").arg(n, 2, 10, QChar('0'));
    }
    edtCodes->setText(codes.join(' '));
}

QString TfrmFltModCount::ExtraText() {
    QStringList residues;
    for (int i = 0; i < ckgMod->count(); ++i)
        if (ckgMod->item(i)->checkState() == Qt::Checked)
            residues << ckgMod->item(i)->text();
    if (residues.isEmpty()) {
        FWorkspace.Prompt().ShowWarning("对不起，请先选择要统计的余数！");
        return {};
    }
    return QString::number(Divisor()) + "/" + residues.join(',');
}

QString TfrmFltModCount::BuildLine() {
    const QString extra = ExtraText();
    return extra.isEmpty() ? QString() : extra + ":" + fraShotCount1->TickedText();
}

// In "9/0,3:1,2" the slash is at 1 and the colon at 5, so the three characters between them,
// "0,3", are the remainders. A line without a divisor before the slash, or without a colon after
// it, is ignored and the controls keep their values.
void TfrmFltModCount::LoadLine(const QString& line) {
    const int slash = line.indexOf('/');
    const int colon = line.indexOf(':');
    if (slash < 1 || colon < slash)
        return;
    SetDivisor(line.left(slash).toInt());
    const QStringList residues = line.mid(slash + 1, colon - slash - 1).split(',');
    // Signals are active again here, so each tick that changes also refreshes the list of possible
    // numbers.
    for (int i = 0; i < ckgMod->count(); ++i)
        ckgMod->item(i)->setCheckState(residues.contains(ckgMod->item(i)->text()) ? Qt::Checked
                                                                                  : Qt::Unchecked);
    fraShotCount1->SetTickedText(line.mid(colon + 1));
}

} // namespace jdx::ui
