#include "ui/main/BetPanel.h"

#include "core/shell/DataHome.h"
#include "core/tickets/LtcChip.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/frmMainBase.h"
#include "ui/tickets/fraBitChip.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmCoolImmit.h"
#include "ui/tickets/frmFZDJSet.h"
#include "ui/tickets/frmSelectBall.h"
#include "ui/tickets/frmWHDJSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

// These texts go into the bet setting as they stand and are matched by text when it is shown
// again, so a reworded item no longer matches settings stored before.
const char* const StdShrinkItems[] = {"中8保7", "中8保6", "中8保5", "中7保6", "中7保5", "中7保4",
                                      "中6保6", "中6保5", "中6保4", "中5保5", "中5保4", "中5保3",
                                      "中4保4", "中4保3", "中3保3", "中3保2", "中2保2"};
// Must be one of the items above: setCurrentText on a box that is not editable selects only an
// existing entry.
const char* const DefaultStdShrink = "中7保6";

// Read-only, so the user changes the text only through the dialog behind the "..." button and
// cannot type a setting in the wrong form.
QLineEdit* SettingEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QPushButton* EditorButton(const char* name, const char* hint, QWidget* parent) {
    auto* button = new QPushButton("...", parent);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setFixedWidth(32);
    return button;
}

QComboBox* ComboBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// Selects the entry whose text matches; other texts leave the box as it was.
void SelectText(QComboBox* box, const QString& text) {
    // findText compares the whole text with case, so stray blanks around a stored part are trimmed
    // first.
    const int index = box->findText(text.trimmed());
    if (index >= 0)
        box->setCurrentIndex(index);
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A scroll area that asks for no more height than its least: a page that scrolls does not
// make its tab widget higher than the other pages need.
class TLowScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        return QSize(QScrollArea::sizeHint().width(), minimumSizeHint().height());
    }
};

} // namespace

TBetPanel::TBetPanel(TfrmMain& main) : QWidget(main.BetArea()), FMain(main) {
    setObjectName("pnlBet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    pageCode = new QTabWidget(this);
    pageCode->setObjectName("pageCode");
    fraChipCode1 = new TfraChipCode(FMain.Workspace(), FMain.Hooks(), pageCode);
    fraChipCode1->setObjectName("fraChipCode1");
    fraBitChip1 = new TfraBitChip(FMain.Workspace(), FMain.Hooks(), pageCode);
    fraBitChip1->setObjectName("fraBitChip1");
    pageCode->addTab(fraChipCode1, "标准选号");
    // Seven position rows need more height than the number grid beside them; they scroll
    // instead of being squeezed below their buttons' height.
    auto* bitChipScroll = new TLowScrollArea(pageCode);
    bitChipScroll->setObjectName("scbBitChip1");
    bitChipScroll->setFrameShape(QFrame::NoFrame);
    bitChipScroll->setWidgetResizable(true);
    bitChipScroll->setWidget(fraBitChip1);
    pageCode->addTab(bitChipScroll, "位势选号");
    layout->addWidget(pageCode);
    layout->addWidget(BuildModes());

    main.BetArea()->layout()->addWidget(this);

    connect(fraChipCode1, &TfraChipCode::SelectionChanged, this,
            [this] { FMain.Workspace().ProjectModified = true; });
    connect(fraBitChip1, &TfraBitChip::PositionChanged, this,
            [this] { FMain.Workspace().ProjectModified = true; });
    connect(btnPTDT, &QPushButton::clicked, this, [this] { ChooseNumbers(edtPTDT, true); });
    connect(btnJDSS, &QPushButton::clicked, this, [this] { ChooseNumbers(edtJDSS, false); });
    connect(btnFZDJ, &QPushButton::clicked, this, [this] {
        TfrmFZDJSet dialog(FMain.Workspace(), FMain.Hooks(), fraChipCode1->GetSelected(),
                           edtFZDJ->text(), this);
        if (dialog.exec() == QDialog::Accepted) {
            edtFZDJ->setText(dialog.SettingText());
            rdbFZDJ->setChecked(true);
        }
    });
    connect(btnWHDJ, &QPushButton::clicked, this, [this] {
        TfrmWHDJSet dialog(FMain.Workspace(), FMain.Hooks(), edtWHDJ->text(), this);
        if (dialog.exec() == QDialog::Accepted) {
            edtWHDJ->setText(dialog.SettingText());
            rdbWHDJ->setChecked(true);
        }
    });
    connect(btnCoolImmit, &QPushButton::clicked, this, [this] {
        TfrmCoolImmit dialog(FMain.Workspace(), FMain.Hooks(), fraChipCode1->GetSelected(),
                             edtCoolImmit->text(), this);
        if (dialog.exec() == QDialog::Accepted)
            edtCoolImmit->setText(dialog.SettingText());
    });
    for (const TMode& mode : FModes)
        connect(mode.Radio, &QRadioButton::toggled, this, [this] { UpdateModeControls(); });
    connect(chkJDSS, &QCheckBox::toggled, this, [this] { UpdateModeControls(); });
    rdbQPL->setChecked(true);
    UpdateModeControls();
    ApplyLottery();
}

// The radio buttons share one parent, which makes them exclusive without a button group. The
// banker checkbox stands outside that choice and can be combined with a mode.
QWidget* TBetPanel::BuildModes() {
    auto* box = new QWidget(this);
    box->setObjectName("pnlChipMode");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setColumnStretch(1, 1);

    const auto radio = [box](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), box);
        button->setObjectName(name);
        return button;
    };
    rdbPTDT = radio("rdbPTDT", "普通胆拖");
    rdbWHDJ = radio("rdbWHDJ", "尾号叠加");
    rdbFZDJ = radio("rdbFZDJ", "分组叠加");
    rdbBZSS = radio("rdbBZSS", "标准缩水");
    rdbFSSS = radio("rdbFSSS", "复式缩水");
    rdbQPL = radio("rdbQPL", "全排组合 （中N保N）");
    rdbStdImmit = radio("rdbStdImmit", "标准注水");
    rdbCoolImmit = radio("rdbCoolImmit", "冷号注水");
    chkJDSS = new QCheckBox("加胆缩水", box);
    chkJDSS->setObjectName("chkJDSS");

    edtPTDT = SettingEdit("edtPTDT", box);
    edtWHDJ = SettingEdit("edtWHDJ", box);
    edtFZDJ = SettingEdit("edtFZDJ", box);
    edtJDSS = SettingEdit("edtJDSS", box);
    edtCoolImmit = SettingEdit("edtCoolImmit", box);
    btnPTDT = EditorButton("btnPTDT", "选择胆码", box);
    btnWHDJ = EditorButton("btnWHDJ", "尾号叠加投注", box);
    btnFZDJ = EditorButton("btnFZDJ", "分组叠加投注", box);
    btnJDSS = EditorButton("btnJDSS", "选择加胆号码", box);
    btnCoolImmit = EditorButton("btnCoolImmit", "冷号注水", box);

    cbxBZSS = ComboBox("cbxBZSS", box);
    cbxFSSS = ComboBox("cbxFSSS", box);
    for (const char* item : StdShrinkItems)
        cbxBZSS->addItem(QString::fromUtf8(item));
    cbxBZSS->setCurrentText(DefaultStdShrink);
    // The multiple shrink also knows the full guarantees of 8 and 7 numbers.
    cbxFSSS->addItem("中8保8");
    // Adds two entries to the 17 shared ones, 19 in all. The second goes in right after "中8保5",
    // which keeps the list falling from 8 to 7 and puts "中7保7" ahead of "中7保6".
    for (const char* item : StdShrinkItems) {
        cbxFSSS->addItem(QString::fromUtf8(item));
        if (QString::fromUtf8(item) == "中8保5")
            cbxFSSS->addItem("中7保7");
    }
    cbxFSSS->setCurrentText(DefaultStdShrink);
    cbxFSSSCount = ComboBox("cbxFSSSCount", box);
    cbxShotMin = ComboBox("cbxShotMin", box);
    cbxShotMax = ComboBox("cbxShotMax", box);
    // Both boxes offer 0 to 7; with the defaults below the collected setting reads "4-6".
    for (int i = 0; i <= 7; ++i) {
        cbxShotMin->addItem(QString::number(i));
        cbxShotMax->addItem(QString::number(i));
    }
    cbxShotMin->setCurrentText("4");
    cbxShotMax->setCurrentText("6");

    // Puts two fields into one grid cell with equal stretch, with an optional widget such as the
    // dash between them.
    const auto pair = [box](QWidget* first, QWidget* second, QWidget* between = nullptr) {
        auto* holder = new QWidget(box);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(first, 1);
        if (between)
            row->addWidget(between);
        row->addWidget(second, 1);
        return holder;
    };
    // Two columns: the expanding modes on the left, shrink and injection on the right.
    int lines[2] = {0, 0};
    const auto addRow = [grid, &lines](int side, QWidget* caption, QWidget* field,
                                       QWidget* button) {
        // Each side takes three columns for caption, field and button: side 0 uses 0 to 2, side 1
        // uses 3 to 5. Each side counts its own lines, so the rows of one do not push down the
        // other.
        const int column = side * 3, line = lines[side]++;
        grid->addWidget(caption, line, column);
        if (field)
            grid->addWidget(field, line, column + 1);
        if (button)
            grid->addWidget(button, line, column + 2);
    };
    addRow(0, rdbQPL, nullptr, nullptr);
    addRow(0, rdbPTDT, edtPTDT, btnPTDT);
    addRow(0, rdbWHDJ, edtWHDJ, btnWHDJ);
    addRow(0, rdbFZDJ, edtFZDJ, btnFZDJ);
    addRow(0, rdbCoolImmit, edtCoolImmit, btnCoolImmit);
    addRow(1, rdbBZSS, cbxBZSS, nullptr);
    addRow(1, rdbFSSS, pair(cbxFSSS, cbxFSSSCount), nullptr);
    addRow(1, chkJDSS, edtJDSS, btnJDSS);
    addRow(1, rdbStdImmit, pair(cbxShotMin, cbxShotMax, new QLabel("-", box)), nullptr);
    // Column 4 holds the fields of the right side, as column 1 does on the left, so both sides
    // share the spare width.
    grid->setColumnStretch(4, 1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // The fixed height leaves extra vertical space to the number pages above.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Tab walks the rows as they are laid out.
    QWidget* const order[] = {rdbQPL,       rdbPTDT,      edtPTDT,      btnPTDT,   rdbWHDJ,
                              edtWHDJ,      btnWHDJ,      rdbFZDJ,      edtFZDJ,   btnFZDJ,
                              rdbCoolImmit, edtCoolImmit, btnCoolImmit, rdbBZSS,   cbxBZSS,
                              rdbFSSS,      cbxFSSS,      cbxFSSSCount, chkJDSS,   edtJDSS,
                              btnJDSS,      rdbStdImmit,  cbxShotMin,   cbxShotMax};
    // Links neighbours pair by pair, so a widget added to the grid needs its place in the list
    // too.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // Checked in this order; the last when none of the others is.
    FModes = {{rdbPTDT, "普通胆拖", {edtPTDT}},
              {rdbWHDJ, "尾号叠加", {edtWHDJ}},
              {rdbFZDJ, "分组叠加", {edtFZDJ}},
              {rdbBZSS, "标准缩水", {cbxBZSS}},
              {rdbFSSS, "复式缩水", {cbxFSSS, cbxFSSSCount}},
              {rdbQPL, "全排列", {}},
              {rdbStdImmit, "标准注水", {cbxShotMin, cbxShotMax}},
              {rdbCoolImmit, "冷号注水", {edtCoolImmit}}};
    return box;
}

// Only the checked mode's fields are enabled. The "..." buttons are not in FModes and stay usable,
// which lets a setting be chosen before its mode is active. The banker field follows its own
// checkbox.
void TBetPanel::UpdateModeControls() {
    for (const TMode& mode : FModes)
        for (QWidget* control : mode.Controls)
            control->setEnabled(mode.Radio->isChecked());
    edtJDSS->setEnabled(chkJDSS->isChecked());
}

void TBetPanel::ApplyLottery() {
    const TLotteryInfo& lottery = FMain.Workspace().CurrentLottery();
    if (lottery.CodeCountA <= 0)
        return;
    fraChipCode1->SetRange(lottery.RuleA);
    fraBitChip1->SetRange(lottery.RuleA);
    fraBitChip1->SetRowCount(std::min(lottery.CodeCountA, int(TfraBitChip::MaxRows)));
    cbxFSSSCount->clear();
    for (int size = lottery.CodeCountA + 1; size <= 10; ++size)
        cbxFSSSCount->addItem(QString("复%1式").arg(size));
}

bool TBetPanel::PositionPageActive() const {
    return pageCode->currentIndex() == 1;
}

// Builds the setting text in the form ShowBetSettings reads back. A standard shrink gives "中7保6",
// or "中7保6:01 05" with bankers; a multiple shrink puts the size between, as in "中7保6:复8式:01 05".
// Only these two modes append the bankers, even when the box is ticked in another. Full
// permutation has no setting and gets an empty text.
QString TBetPanel::ModeSetting(const QString& mode) const {
    const QString bankers = chkJDSS->isChecked() ? ":" + edtJDSS->text().trimmed() : QString();
    if (mode == "普通胆拖")
        return edtPTDT->text().trimmed();
    if (mode == "尾号叠加")
        return edtWHDJ->text().trimmed();
    if (mode == "分组叠加")
        return edtFZDJ->text().trimmed();
    if (mode == "标准缩水")
        return cbxBZSS->currentText() + bankers;
    if (mode == "复式缩水")
        return cbxFSSS->currentText() + ":" + cbxFSSSCount->currentText() + bankers;
    if (mode == "标准注水")
        return cbxShotMin->currentText() + "-" + cbxShotMax->currentText();
    if (mode == "冷号注水")
        return edtCoolImmit->text().trimmed();
    return QString();
}

bool TBetPanel::CollectBetSettings(TChipBase& chip) {
    chip.BetIssue = FMain.Workspace().CurrentIssue();
    chip.BetType = pageCode->currentIndex();
    chip.PositionText = fraBitChip1->GetPositionText().toStdString();
    chip.Compound = chip.BetType == 1 ? TLtcChip::PositionCompound(chip.PositionText)
                                      : fraChipCode1->GetSelected().toStdString();
    QString mode = QString::fromUtf8(FModes.back().Name);
    for (const TMode& candidate : FModes)
        if (candidate.Radio->isChecked()) {
            mode = QString::fromUtf8(candidate.Name);
            break;
        }
    chip.Mode = mode.toStdString();
    chip.Setting = ModeSetting(mode).toStdString();
    chip.OutFile = FMain.Workspace().StorePath().string();
    FCurrentCompound = Utf8(chip.Compound);
    return chip.CheckSettings();
}

// The reverse of CollectBetSettings. Values the boxes do not know, such as an issue no longer
// listed, leave the present choice in place.
void TBetPanel::ShowBetSettings(const TChipBase& chip) {
    // Any type other than 1 opens the number grid, so an unknown value cannot select a missing
    // page.
    pageCode->setCurrentIndex(chip.BetType == 1 ? 1 : 0);
    if (chip.BetType == 1)
        fraBitChip1->SetPositionText(Utf8(chip.PositionText));
    else
        fraChipCode1->SetSelected(Utf8(chip.Compound));
    if (QComboBox* issues = FMain.IssueBox()) {
        const int index = issues->findText(Utf8(chip.BetIssue));
        if (index >= 0)
            issues->setCurrentIndex(index);
    }

    const QString mode = Utf8(chip.Mode);
    const QStringList parts = Utf8(chip.Setting).split(':');
    // index is the place of the bankers among the parts: 1 after a standard shrink, 2 after a
    // multiple one, where the size comes between. Without that part the box is unticked and the
    // old banker text stays in the disabled field.
    const auto showBankers = [this, &parts](int index) {
        chkJDSS->setChecked(parts.size() > index);
        if (parts.size() > index)
            edtJDSS->setText(parts[index]);
    };
    if (mode == "普通胆拖") {
        rdbPTDT->setChecked(true);
        edtPTDT->setText(Utf8(chip.Setting));
    } else if (mode == "尾号叠加") {
        rdbWHDJ->setChecked(true);
        edtWHDJ->setText(Utf8(chip.Setting));
    } else if (mode == "标准叠加" || mode == "分组叠加") {
        // Two names lead here, but FModes knows one, so a bet shown as "标准叠加" is collected again
        // as "分组叠加".
        rdbFZDJ->setChecked(true);
        edtFZDJ->setText(Utf8(chip.Setting));
    } else if (mode == "标准缩水") {
        rdbBZSS->setChecked(true);
        SelectText(cbxBZSS, parts.value(0));
        showBankers(1);
    } else if (mode == "加胆缩水" || mode == "复式缩水") {
        // "加胆缩水" is likewise collected again as "复式缩水". value() gives an empty text for a missing
        // part, which matches no entry and leaves the box alone.
        rdbFSSS->setChecked(true);
        SelectText(cbxFSSS, parts.value(0));
        SelectText(cbxFSSSCount, parts.value(1));
        showBankers(2);
    } else if (mode == "标准注水") {
        rdbStdImmit->setChecked(true);
        const QString setting = Utf8(chip.Setting);
        const int dash = setting.indexOf('-');
        // "4-6" has its dash at 1, giving "4" and "6". Without a dash, left(-1) returns the whole
        // text, so a single number sets the minimum and the maximum stays.
        SelectText(cbxShotMin, setting.left(dash));
        if (dash >= 0)
            SelectText(cbxShotMax, setting.mid(dash + 1, 2));
    } else if (mode == "冷号注水") {
        rdbCoolImmit->setChecked(true);
        edtCoolImmit->setText(Utf8(chip.Setting));
    } else if (mode == "全排列") {
        rdbQPL->setChecked(true);
    }
    // A radio button that was already checked sends no toggled signal, so the controls are brought
    // into line here in any case.
    UpdateModeControls();
}

// The number chooser offering the compound's numbers (bankers) or those outside it.
void TBetPanel::ChooseNumbers(QLineEdit* edit, bool fromCompound) {
    TfrmSelectBall dialog(FMain.Workspace(), FMain.Hooks(), this);
    dialog.ChipCode()->SetRange(FMain.Workspace().CurrentLottery().RuleA);
    dialog.ChipCode()->EnableOnly(fraChipCode1->GetSelected(), fromCompound);
    QString text = edit->text();
    if (dialog.Execute("选择号码", text))
        edit->setText(text);
}

} // namespace jdx::ui
