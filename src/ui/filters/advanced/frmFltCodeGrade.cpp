#include "ui/filters/advanced/frmFltCodeGrade.h"

#include "core/filters/advanced/CodeGradeFilter.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/shell/AppHooks.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmSelectBall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

std::string Std(const QString& text) {
    return text.toStdString();
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TfrmFltCodeGrade::TfrmFltCodeGrade(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltBase(workspace, hooks, parent) {
    setWindowTitle("号码等级和过滤");
    HelpContext = 908;
    for (QWidget* w : std::initializer_list<QWidget*>{chkCanErr, edtCanErr1, edtCanErr2})
        w->hide();
    if (auto* btnLoad = findChild<QPushButton*>("btnLoad"))
        btnLoad->setText("调 出");
    if (auto* btnSave = findChild<QPushButton*>("btnSave"))
        btnSave->setText("保 存");
    auto* layout = new QVBoxLayout(FilterPage());
    auto* grades = new QGroupBox("[号码等级设置]", FilterPage());
    auto* grid = new QGridLayout(grades);
    for (int k = 0; k < 10; ++k) {
        const QString n = QString::number(k);
        grid->addWidget(new QLabel("等级分= " + n + " 分号码：", grades), k, 0);
        edtCode[static_cast<size_t>(k)] = new QLineEdit(grades);
        edtCode[static_cast<size_t>(k)]->setObjectName("edtCode" + n);
        edtCode[static_cast<size_t>(k)]->setReadOnly(true);
        grid->addWidget(edtCode[static_cast<size_t>(k)], k, 1);
        if (k == 0) {
            grid->addWidget(new QLabel("(自动分配)", grades), k, 2);
            continue;
        }
        auto* button = new QPushButton("选择号码", grades);
        button->setObjectName("btnCode" + n);
        grid->addWidget(button, k, 2);
        connect(button, &QPushButton::clicked, this, [this, k] { btnCodeClick(k); });
    }
    layout->addWidget(grades);
    auto* condition = new QGroupBox("[过滤条件设置]", FilterPage());
    auto* row = new QHBoxLayout(condition);
    cbxMin = new QComboBox(condition);
    cbxMin->setObjectName("cbxMin");
    cbxMax = new QComboBox(condition);
    cbxMax->setObjectName("cbxMax");
    for (int v = 0; v <= 63; ++v) {
        cbxMin->addItem(QString::number(v));
        cbxMax->addItem(QString::number(v));
    }
    cbxMin->setCurrentText("2");
    cbxMax->setCurrentText("48");
    auto* btnHisFlt = new QPushButton("过滤助手", condition);
    btnHisFlt->setObjectName("btnHisFlt");
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    row->addWidget(new QLabel("保留范围：", condition));
    row->addWidget(cbxMin);
    row->addWidget(new QLabel("≤号码等级分和值≤", condition));
    row->addWidget(cbxMax);
    row->addStretch();
    row->addWidget(btnHisFlt);
    layout->addWidget(condition);
    layout->addStretch();
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        if (!FHooks.EditorAssistants.Attribute)
            return;
        const QString range =
            FHooks.EditorAssistants.Attribute(this, windowTitle(), ExtraText(), HelpContext);
        const int dash = range.indexOf('-');
        if (dash <= 0)
            return;
        cbxMin->setCurrentText(range.left(dash));
        cbxMax->setCurrentText(range.mid(dash + 1));
    });
}

void TfrmFltCodeGrade::showEvent(QShowEvent* event) {
    TfrmFltBase::showEvent(event);
    bool empty = true;
    for (int k = 0; k <= 3; ++k)
        empty = empty && edtCode[static_cast<size_t>(k)]->text().isEmpty();
    if (empty) {
        const TLotBaseRule& rule = FWorkspace.CurrentLottery().RuleA;
        edtCode[0]->setText(FromStd(TLtcResult::RangeText(rule.CodeMin, rule.CodeMax)));
    }
}

std::unique_ptr<TFilter> TfrmFltCodeGrade::CreateFilter() {
    return std::make_unique<TCodeGradeFilter>(FWorkspace);
}

// Writes all ten rows, empty ones as "4=", so that LoadBody also clears a row which had numbers
// before.
QString TfrmFltCodeGrade::ExtraText() {
    QStringList entries;
    for (int k = 0; k < 10; ++k)
        entries << QString::number(k) + "=" + edtCode[static_cast<size_t>(k)]->text();
    return entries.join(',');
}

QString TfrmFltCodeGrade::BuildBody() {
    return cbxMin->currentText() + "-" + cbxMax->currentText() + "|" + ExtraText();
}

// Reads the text of BuildBody. In "2-48|0=03,1=01 02" the bar is at 4 and the dash at 1, which
// gives the range 2 and 48 and then the entries "0=03" and "1=01 02". A text with no bar, or with
// nothing before it, changes nothing.
void TfrmFltCodeGrade::LoadBody(const QString& text) {
    const int bar = text.indexOf('|');
    if (bar < 1)
        return;
    const QString range = text.left(bar);
    const int dash = range.indexOf('-');
    if (dash >= 0) {
        cbxMin->setCurrentText(range.left(dash));
        cbxMax->setCurrentText(range.mid(dash + 1, 10));
    }
    // Only the text up to the first line break belongs to the grades.
    for (const QString& raw : text.mid(bar + 1).section("\r\n", 0, 0).split(',')) {
        const QString entry = raw.trimmed();
        // digitValue() is -1 for a character that is no digit, which would index outside edtCode,
        // so such entries are skipped. One digit is enough for the grades 0 to 9, and mid(2) then
        // drops the digit and the "=".
        if (entry.isEmpty() || !entry[0].isDigit())
            continue;
        edtCode[static_cast<size_t>(entry[0].digitValue())]->setText(entry.mid(2));
    }
}

void TfrmFltCodeGrade::btnCodeClick(int k) {
    const QString pool = FromStd(TLtcResult::UnionText(
        Std(edtCode[0]->text()), Std(edtCode[static_cast<size_t>(k)]->text())));
    TfrmSelectBall chooser(FWorkspace, FHooks, this);
    chooser.ChipCode()->EnableOnly(pool, true);
    QString chosen = edtCode[static_cast<size_t>(k)]->text();
    if (chooser.Execute("选择号码", chosen))
        SetGradeNumbers(k, chosen);
}

// Moves numbers between row k and row 0 so that together they hold the same set as before. With
// "01 03 04" in row 0, "02" in row 1 and "02 03" chosen for row 1, the pool is 01 to 04 and row 0
// is left with 01 and 04. Row 0 itself cannot be assigned.
void TfrmFltCodeGrade::SetGradeNumbers(int k, const QString& chosen) {
    if (k < 1 || k > 9)
        return;
    // The pool must be taken before row k is overwritten; otherwise numbers just dropped from row
    // k would not return to row 0.
    const std::string pool = TLtcResult::UnionText(Std(edtCode[0]->text()),
                                                   Std(edtCode[static_cast<size_t>(k)]->text()));
    edtCode[static_cast<size_t>(k)]->setText(chosen);
    edtCode[0]->setText(FromStd(TLtcResult::DifferenceText(pool, Std(chosen))));
}

} // namespace jdx::ui
