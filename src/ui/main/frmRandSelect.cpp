#include "ui/main/frmRandSelect.h"

#include "core/shell/ShareFunc.h"
#include "core/tickets/ChipResult.h"
#include "core/workspace/Workspace.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* Section = "frmRandSelect";
constexpr const char* BadAmount = "对不起，请正确设置投注金额！";

} // namespace

TfrmRandSelect::TfrmRandSelect(TWorkspace& workspace, QWidget* parent)
    : TfrmBase(parent), FRandom(std::random_device{}()), FWorkspace(workspace) {
    setObjectName(Section);
    setWindowTitle("随机选注");
    auto* layout = new QVBoxLayout(this);

    auto* money = new QGroupBox("投注金额", this);
    auto* moneyLayout = new QVBoxLayout(money);
    auto* limitRow = new QHBoxLayout;
    rdbMoneyLimit = new QRadioButton("限定投注金额为", money);
    rdbMoneyLimit->setObjectName("rdbMoneyLimit");
    edtMoney1 = new QLineEdit(money);
    edtMoney1->setObjectName("edtMoney1");
    edtMoney1->setMaximumWidth(100);
    limitRow->addWidget(rdbMoneyLimit);
    limitRow->addWidget(edtMoney1);
    limitRow->addWidget(new QLabel("元", money));
    limitRow->addStretch(1);
    rdbMoneyNoLimit = new QRadioButton("随机确定投注金额", money);
    rdbMoneyNoLimit->setObjectName("rdbMoneyNoLimit");
    moneyLayout->addLayout(limitRow);
    moneyLayout->addWidget(rdbMoneyNoLimit);
    layout->addWidget(money);

    auto* source = new QGroupBox("选注范围", this);
    auto* sourceLayout = new QVBoxLayout(source);
    const auto radio = [source, sourceLayout](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), source);
        button->setObjectName(name);
        sourceLayout->addWidget(button);
        return button;
    };
    rdbAll = radio("rdbAll", "从所有投注结果中选择");
    rdbJiShu = radio("rdbJiShu", "从所有奇数序号投注结果中选择");
    rdbOuShu = radio("rdbOuShu", "从所有偶数序号投注结果中选择");
    rdbEquality = radio("rdbEquality", "从所有投注结果中均匀选择");
    layout->addWidget(source);

    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton("开始选注", this);
    start->setObjectName("btnStart");
    start->setDefault(true);
    auto* close = new QPushButton("关 闭", this);
    close->setObjectName("btnClose");
    buttons->addStretch(1);
    buttons->addWidget(start);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(start, &QPushButton::clicked, this, [this] {
        try {
            if (btnStartClick())
                accept();
        } catch (const CommandRefused&) {
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    ReadOptions();
}

TfrmRandSelect::~TfrmRandSelect() = default;

void TfrmRandSelect::ReadOptions() {
    TExtIniFile& ini = FWorkspace.Settings();
    rdbMoneyLimit->setChecked(ini.ReadBool(Section, "rdbMoneyLimit", true));
    rdbMoneyNoLimit->setChecked(ini.ReadBool(Section, "rdbMoneyNoLimit", false) &&
                                !rdbMoneyLimit->isChecked());
    if (!rdbMoneyLimit->isChecked() && !rdbMoneyNoLimit->isChecked())
        rdbMoneyLimit->setChecked(true);
    rdbAll->setChecked(ini.ReadBool(Section, "rdbAll", true));
    for (QRadioButton* other : {rdbJiShu, rdbOuShu, rdbEquality})
        if (ini.ReadBool(Section, other->objectName().toStdString(), false))
            other->setChecked(true);
    if (Source() == TSource::All)
        rdbAll->setChecked(true);
    edtMoney1->setText(QString::fromStdString(ini.ReadString(Section, "edtMoney1", "2000")));
}

void TfrmRandSelect::WriteOptions() const {
    TExtIniFile& ini = FWorkspace.Settings();
    for (const QRadioButton* button :
         {rdbMoneyLimit, rdbMoneyNoLimit, rdbAll, rdbJiShu, rdbOuShu, rdbEquality})
        ini.WriteBool(Section, button->objectName().toStdString(), button->isChecked());
    ini.WriteString(Section, "edtMoney1", edtMoney1->text().toStdString());
}

// QDialog's accept and reject both end in done, so the options are also kept after "关 闭".
void TfrmRandSelect::done(int result) {
    WriteOptions();
    TfrmBase::done(result);
}

// TSource::All is also the answer when no source button is checked, which ReadOptions uses to find
// that case.
TfrmRandSelect::TSource TfrmRandSelect::Source() const {
    if (rdbEquality->isChecked())
        return TSource::Spread;
    if (rdbJiShu->isChecked())
        return TSource::Odd;
    if (rdbOuShu->isChecked())
        return TSource::Even;
    return TSource::All;
}

bool TfrmRandSelect::btnStartClick() {
    if (!TChipResult::StoreExists(FWorkspace.StorePath(), &FWorkspace.Prompt()))
        return false;
    TRandSelectCommand select(FRandom);
    select.Source = Source();
    if (rdbMoneyLimit->isChecked()) {
        bool ok = false;
        const qlonglong amount = edtMoney1->text().trimmed().toLongLong(&ok);
        if (!ok || amount < 0) {
            edtMoney1->setFocus();
            Refuse(FWorkspace.Prompt(), BadAmount);
        }
        select.Count = amount / 2;
    }
    TWorkspace& workspace = FWorkspace;
    const TCommandResult result = select.Execute(workspace);
    if (result.Outcome != TOutcome::Refused && StoreWritten)
        StoreWritten();
    RenderResult(result, workspace.Prompt());
    return result.Ok();
}

} // namespace jdx::ui
