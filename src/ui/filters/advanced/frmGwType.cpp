#include "ui/filters/advanced/frmGwType.h"

#include "core/filters/advanced/GwTypeFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/frmFltHzJo.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace jdx::ui {
namespace {

// One type row. Hint is the check box caption, the chart button's tooltip and the name passed to
// the history generator; Legend is added to the chart's title.
struct TTypeRow {
    const char* Hint;
    const char* Legend;
    // Caption and pattern character of each choice; the character, not the place in the list, goes
    // into the line.
    std::vector<std::pair<const char*, char>> Buttons;
    // Index into Buttons of the choice set at the start: 2 in the last row picks 大号, whose
    // character happens to be '2' as well.
    int Selected;
};

// The order is part of the line format: row k fills character k of the pattern. LineValue also
// uses the row number to index TGwTypeFilter::TypeKinds, so both tables have to keep the same
// order.
const TTypeRow TypeRows[6] = {
    {"奇偶", "[1,0表示：奇,偶]", {{"奇数", '1'}, {"偶数", '0'}}, 0},
    {"大小", "[1,0表示：大,小]", {{"大数", '1'}, {"小数", '0'}}, 0},
    {"质合", "[1,0表示：质,合]", {{"质数", '1'}, {"合数", '0'}}, 0},
    {"阴阳", "[1,0表示：阴,阳]", {{"阴码", '1'}, {"阳码", '0'}}, 0},
    {"012路", "[0,1,2表示：０路,１路,２路]", {{"０路", '0'}, {"１路", '1'}, {"２路", '2'}}, 0},
    {"大中小号", "[2,1,0表示：大,中,小]", {{"小号", '0'}, {"中号", '1'}, {"大号", '2'}}, 2},
};

} // namespace

TfrmGwType::TfrmGwType(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle(GwTypeFilterName);
    HelpContext = 481;
    lblInfo->setText("注：不符合以上条件的投注将被滤除");

    auto* item = new QHBoxLayout;
    cbxItem = new QComboBox(FilterPage());
    cbxItem->setObjectName("cbxItem");
    cbxItem->addItems(EditorAttributeNames());
    item->addWidget(new QLabel("①过滤指标：", FilterPage()));
    item->addWidget(cbxItem);
    item->addStretch();
    EditorArea()->addLayout(item);

    auto* types = new QGroupBox("②    以上指标的尾数类型", FilterPage());
    auto* typeGrid = new QGridLayout(types);
    for (int k = 0; k < 6; ++k) {
        const QString n = QString::number(k + 1);
        const TTypeRow& row = TypeRows[k];
        chkType[k] = new QCheckBox(row.Hint, types);
        chkType[k]->setObjectName("chk" + n);
        pnlType[k] = new QWidget(types);
        pnlType[k]->setObjectName("pnl" + n);
        pnlType[k]->setEnabled(false);
        auto* buttons = new QHBoxLayout(pnlType[k]);
        buttons->setContentsMargins(0, 0, 0, 0);
        for (size_t b = 0; b < row.Buttons.size(); ++b) {
            auto* radio = new QRadioButton(row.Buttons[b].first, pnlType[k]);
            radio->setObjectName("rdbType" + n + "_" + QChar(row.Buttons[b].second));
            radio->setChecked(static_cast<int>(b) == row.Selected);
            buttons->addWidget(radio);
            rdbType[k].push_back(radio);
        }
        buttons->addStretch();
        auto* chart = new QPushButton("图", types);
        chart->setObjectName("btnStat" + n);
        chart->setToolTip(row.Hint);
        chart->setMaximumWidth(32);
        chart->setEnabled(static_cast<bool>(FHooks.LineAssistants.Filter));
        typeGrid->addWidget(chkType[k], k, 0);
        typeGrid->addWidget(pnlType[k], k, 1);
        typeGrid->addWidget(chart, k, 2);
        connect(chkType[k], &QCheckBox::toggled, this, [this, k](bool on) {
            pnlType[k]->setEnabled(on);
            TypesChanged();
        });
        connect(chart, &QPushButton::clicked, this, [this, k] { RunAssistant(k + 1); });
    }
    auto* selectTypes = new QPushButton("选择", types);
    selectTypes->setObjectName("btnSelectType");
    typeGrid->addWidget(selectTypes, 6, 0);
    connect(selectTypes, &QPushButton::clicked, this, [this] {
        const bool on = !chkType[0]->isChecked();
        for (QCheckBox* box : chkType)
            box->setChecked(on);
    });
    EditorArea()->addWidget(types);

    auto* counts = new QGroupBox("③以上所选尾数类型的命中个数", FilterPage());
    auto* countRow = new QHBoxLayout(counts);
    for (int k = 0; k < 7; ++k) {
        chkCount[k] = new QCheckBox(QString::number(k), counts);
        chkCount[k]->setObjectName("chkCount" + QString::number(k));
        countRow->addWidget(chkCount[k]);
    }
    auto* allCounts = new QPushButton("全选", counts);
    allCounts->setObjectName("btnCountAll");
    countRow->addWidget(allCounts);
    connect(allCounts, &QPushButton::clicked, this, [this] {
        const bool on = !chkCount[0]->isChecked();
        for (QCheckBox* box : chkCount)
            box->setChecked(on);
    });
    EditorArea()->addWidget(counts);

    auto* positions = new QGroupBox("[号码位选择]", FilterPage());
    auto* positionRow = new QHBoxLayout(positions);
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    const int positionCount = lottery.CodeCountA + lottery.CodeCountB;
    for (int k = 0; k < 7; ++k) {
        NumLoc[k] = new QCheckBox(QString::number(k + 1), positions);
        NumLoc[k]->setObjectName("NumLoc" + QString::number(k + 1));
        NumLoc[k]->setChecked(true);
        NumLoc[k]->setVisible(k < positionCount);
        positionRow->addWidget(NumLoc[k]);
    }
    auto* allPositions = new QPushButton("全选", positions);
    allPositions->setObjectName("btnLocAll");
    auto* invertPositions = new QPushButton("反选", positions);
    invertPositions->setObjectName("btnLocInvert");
    positionRow->addWidget(allPositions);
    positionRow->addWidget(invertPositions);
    connect(allPositions, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : NumLoc)
            box->setChecked(true);
    });
    connect(invertPositions, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : NumLoc)
            box->setChecked(!box->isChecked());
    });
    EditorArea()->addWidget(positions);

    auto* action = new QHBoxLayout;
    rdbDel = new QRadioButton("滤除　符合条件的投注", FilterPage());
    rdbDel->setObjectName("rdbDel");
    rdbDel->setChecked(true);
    rdbKeep = new QRadioButton("保留", FilterPage());
    rdbKeep->setObjectName("rdbKeep");
    rdbKeep->hide();
    RzButton2 = new QPushButton("全加 >>", FilterPage());
    RzButton2->setObjectName("RzButton2");
    RzButton3 = new QPushButton("历史生成", FilterPage());
    RzButton3->setObjectName("RzButton3");
    RzButton3->setEnabled(static_cast<bool>(FHooks.LineAssistants.HisCond));
    action->addWidget(rdbDel);
    action->addWidget(rdbKeep);
    action->addStretch();
    action->addWidget(NewErrHelpButton("btnErrHelpType"));
    action->addWidget(RzButton2);
    action->addWidget(RzButton3);
    EditorArea()->addLayout(action);

    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.LineAssistants.Filter));
    HideOuterWindow(*this);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] { RunAssistant(0); });
    connect(RzButton2, &QPushButton::clicked, this, &TfrmGwType::RzButton2Click);
    connect(RzButton3, &QPushButton::clicked, this, [this] {
        if (!FHooks.LineAssistants.HisCond)
            return;
        QStringList values;
        for (const TTypeRow& row : TypeRows)
            values << row.Hint;
        const QString lines =
            FHooks.LineAssistants.HisCond(this, *this, "类型组合", values, EditorAttributeNames());
        if (!lines.isEmpty())
            SetCondition(GetCondition() + "\r\n" + lines);
    });
    TypesChanged();
}

std::unique_ptr<TFilter> TfrmGwType::CreateFilter() {
    return std::make_unique<TGwTypeFilter>(FWorkspace);
}

// Shows the counts from 0 up to the number of ticked types, since more cannot match: two ticked
// types show 0, 1 and 2. A box that gets hidden keeps its tick, and CountsText skips it.
void TfrmGwType::TypesChanged() {
    int ticked = 0;
    for (QCheckBox* box : chkType)
        ticked += box->isChecked();
    for (int k = 0; k < 7; ++k)
        chkCount[k]->setVisible(k <= ticked);
}

// Gives one character per row, with '*' for an unticked row. Ticking 奇数 in row 1 and ２路 in row 5
// gives "1***2*".
QString TfrmGwType::TypePattern() const {
    QString pattern;
    for (int k = 0; k < 6; ++k) {
        QChar c = '*';
        if (chkType[k]->isChecked())
            for (QRadioButton* radio : rdbType[k])
                if (radio->isChecked())
                    c = radio->objectName().back();
        pattern += c;
    }
    return pattern;
}

QString TfrmGwType::CountsText() const {
    QStringList counts;
    // isHidden reports what setVisible was told. isVisible would also be false for each box while
    // the window itself is not on screen, and the counts would be lost.
    for (QCheckBox* box : chkCount)
        if (!box->isHidden() && box->isChecked())
            counts << box->text();
    return counts.join(',');
}

// One letter per shown position, in order: seven positions with the third cleared give "YYNYYYY".
QString TfrmGwType::PositionMask() const {
    QString mask;
    for (QCheckBox* box : NumLoc)
        if (!box->isHidden())
            mask += box->isChecked() ? 'Y' : 'N';
    return mask;
}

QString TfrmGwType::BuildLine() {
    return cbxItem->currentText() + "|" + PositionMask() + ":" + TypePattern() + "=" + CountsText();
}

void TfrmGwType::LoadLine(const QString& line) {
    // Each separator is searched for behind the one before it, so the parts are cut in the order
    // in which BuildLine wrote them.
    const int bar = line.indexOf('|');
    const int colon = line.indexOf(':', bar + 1);
    const int equals = line.indexOf('=', colon + 1);
    const int item = cbxItem->findText(line.left(bar));
    // A name that is not in the list leaves the current choice as it was.
    if (item >= 0)
        cbxItem->setCurrentIndex(item);
    const QString mask = line.mid(bar + 1, colon - bar - 1);
    // Positions past the end of a short mask are cleared.
    for (int k = 0; k < 7; ++k)
        NumLoc[k]->setChecked(k < mask.size() && mask[k] == 'Y');
    const QString pattern = line.mid(colon + 1, equals - colon - 1);
    for (int k = 0; k < 6; ++k) {
        const QChar c = k < pattern.size() ? pattern[k] : QChar('*');
        // A '*' unticks the row and leaves its radio buttons alone, as no button name ends in '*'.
        chkType[k]->setChecked(c != '*');
        for (QRadioButton* radio : rdbType[k])
            if (radio->objectName().back() == c)
                radio->setChecked(true);
    }
    // A plain text search is enough because the labels are the single digits 0 to 6: "1,2" ticks
    // boxes 1 and 2.
    const QString counts = line.mid(equals + 1);
    for (QCheckBox* box : chkCount)
        box->setChecked(counts.contains(box->text()));
}

// Builds the line once and repeats the part after '|' for each attribute in the combo box, so the
// new lines differ in the attribute name alone.
void TfrmGwType::RzButton2Click() {
    const QString line = BuildLine();
    const QString rest = line.mid(line.indexOf('|') + 1);
    for (int i = 0; i < cbxItem->count(); ++i)
        AppendLine(cbxItem->itemText(i) + "|" + rest);
}

// The selected list line goes first; the controls are used when there is none.
QString TfrmGwType::LineForAssistant() {
    const QString selected = CurrentLine(lstFilter, FLineList);
    return selected.isEmpty() ? BuildLine() : selected;
}

int TfrmGwType::LineValue(const TByteArrayChip& draw) {
    const QString line = LineForAssistant();
    const int bar = line.indexOf('|');
    const int colon = line.indexOf(':', bar + 1);
    const int code = TLtcFunc::AttributeCode(line.left(bar).toStdString());
    const int value =
        code < 0 ? 0
                 : TLtcFunc::AttributeValueMasked(FWorkspace.CurrentLottery().RuleA, code, draw,
                                                  line.mid(bar + 1, colon - bar - 1).toStdString());
    const int digit = (value % 10 + 10) % 10;
    if (FChartRow >= 1 && FChartRow <= 6)
        return TLtcFunc::DigitFeatureValue(FWorkspace.CurrentLottery().RuleA, digit,
                                           TGwTypeFilter::TypeKinds[FChartRow - 1]);
    const int equals = line.indexOf('=', colon + 1);
    return TGwTypeFilter::TypeMatches(
        TGwTypeFilter::TypeString(FWorkspace.CurrentLottery().RuleA, digit),
        line.mid(colon + 1, equals - colon - 1).toStdString());
}

void TfrmGwType::RunAssistant(int chartRow) {
    const QString line = LineForAssistant();
    if (line.trimmed().isEmpty()) {
        FWorkspace.Prompt().ShowWarning(SelectLineFirstText);
        return;
    }
    FChartRow = chartRow;
    if (FHooks.LineAssistants.Filter)
        FHooks.LineAssistants.Filter(this, *this,
                                     chartRow > 0
                                         ? cbxItem->currentText() + TypeRows[chartRow - 1].Legend
                                         : cbxItem->currentText(),
                                     line, HelpContext);
}

bool TfrmGwType::HisCondType(const std::string& draw, const std::string& attributeNames,
                             std::string& lines, const std::string& valueMask) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(draw);
    const QString mask = PositionMask();
    QStringList out;
    for (const QString& name : QString::fromStdString(attributeNames).split(',')) {
        const int code = TLtcFunc::AttributeCode(name.toStdString());
        const int value = code < 0
                              ? 0
                              : TLtcFunc::AttributeValueMasked(FWorkspace.CurrentLottery().RuleA,
                                                               code, numbers, mask.toStdString());
        std::string types =
            TGwTypeFilter::TypeString(FWorkspace.CurrentLottery().RuleA, (value % 10 + 10) % 10);
        for (size_t k = 0; k < types.size() && k < valueMask.size(); ++k)
            if (valueMask[k] == 'n')
                types[k] = '*';
        out << name + "|" + mask + ":" + QString::fromStdString(types) + "=" + CountsText();
    }
    lines = out.join("\r\n").toStdString();
    return true;
}

} // namespace jdx::ui
