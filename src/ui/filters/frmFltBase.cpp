#include "ui/filters/frmFltBase.h"
#include "ui/filters/ClickFilter.h"
#include "ui/shell/AppHooks.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace jdx::ui {
namespace {

constexpr const char* FltFileFilter = "过滤设置文件(*.flt)|*.flt";
constexpr const char* FltSection = "过滤";
constexpr const char* SimChipKey = "SIMCHIP";
constexpr const char* BadTicket = "对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输"
                                  "入一个单式投注结果，每个号码以空格隔开，"
                                  "例如：\r\n● 01 03 06 11 15\r\n● 01 03 06 11 15 16 26";
constexpr const char* BadCondition = "对不起，过滤条件未设置或设置错误!";
constexpr const char* OpenFailed = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";

// A QSpinBox stops at 99 unless given a range and would cut larger values down to that. The top of
// 999999 is also the top of the window the simulation gives its filter.
QSpinBox* NewSpin(QWidget* parent, const char* name) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, 999999);
    return spin;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Removes the first line (up to a CR, or up to the first ";" when there is none) together
// with its separator and an LF after it; answers the line.
QString TakeFirstLine(QString& text) {
    // With "E|0-2", CR, LF, "A;B" the CR stands at 5, the LF at 6 is skipped too, and "A;B" stays.
    // A ";" counts only in a text with no CR at all. Without either separator the whole text is
    // the line and nothing is left.
    int end = text.indexOf('\r');
    if (end < 0)
        end = text.indexOf(';');
    const QString line = end < 0 ? text : text.left(end);
    int next = end < 0 ? static_cast<int>(text.size()) : end + 1;
    if (next < text.size() && text[next] == '\n')
        ++next;
    text.remove(0, next);
    return line;
}

} // namespace

TfrmFltBase::TfrmFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    auto* layout = new QVBoxLayout(this);
    pageFlt = new QTabWidget(this);
    pageFlt->setObjectName("pageFlt");
    tabFilter = new QWidget(pageFlt);
    tabFilter->setObjectName("tabFilter");
    tabFltValidate = new QWidget(pageFlt);
    tabFltValidate->setObjectName("tabFltValidate");
    pageFlt->addTab(tabFilter, " 高级过滤设置 ");
    pageFlt->addTab(tabFltValidate, " 模拟过滤 ");
    layout->addWidget(pageFlt, 1);

    auto* windows = new QGridLayout;
    chkCanErr = new QCheckBox(this);
    chkCanErr->setObjectName("chkCanErr");
    edtCanErr1 = NewSpin(this, "edtCanErr1");
    lblOwnErr = new QLabel("≤本级容错≤", this);
    lblOwnErr->setObjectName("Label6");
    edtCanErr2 = NewSpin(this, "edtCanErr2");
    chkCanSupErr = new QCheckBox(this);
    chkCanSupErr->setObjectName("chkCanSupErr");
    edtCanSupErr1 = NewSpin(this, "edtCanSupErr1");
    lblSupErr = new QLabel("≤ 超容错 ≤", this);
    lblSupErr->setObjectName("lblSupErr");
    edtCanSupErr2 = NewSpin(this, "edtCanSupErr2");
    QWidget* const row1[] = {chkCanErr, edtCanErr1, lblOwnErr, edtCanErr2};
    QWidget* const row2[] = {chkCanSupErr, edtCanSupErr1, lblSupErr, edtCanSupErr2};
    for (int c = 0; c < 4; ++c) {
        windows->addWidget(row1[c], 0, c);
        windows->addWidget(row2[c], 1, c);
    }
    layout->addLayout(windows);

    auto* buttons = new QHBoxLayout;
    QPushButton* btnLoad = NewButton(this, "btnLoad", "调出");
    QPushButton* btnSave = NewButton(this, "btnSave", "保存");
    QPushButton* btnHelp = NewButton(this, "btnHelp", "帮 助");
    QPushButton* btnOK = NewButton(this, "btnOK", "确 定");
    QPushButton* btnClose = NewButton(this, "btnClose", "关 闭");
    for (QPushButton* b : {btnLoad, btnSave, btnHelp})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    auto* sim = new QVBoxLayout(tabFltValidate);
    auto* chipRow = new QHBoxLayout;
    edtAChip = new QLineEdit(tabFltValidate);
    edtAChip->setObjectName("edtAChip");
    edtAChip->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9 ]*"), edtAChip));
    edtAChip->setMaxLength(std::max(1, 3 * FWorkspace.CurrentLottery().CodeCountA - 1));
    QPushButton* btnHisData = NewButton(tabFltValidate, "btnHisData", "历史");
    QPushButton* btnFltValidate = NewButton(tabFltValidate, "btnFltValidate", "模拟过滤");
    chipRow->addWidget(edtAChip, 1);
    chipRow->addWidget(btnHisData);
    chipRow->addWidget(btnFltValidate);
    sim->addLayout(chipRow);
    sim->addWidget(new QLabel(" 投注单注 - 过滤名称 - 过滤条件 - 校验结果", tabFltValidate));
    lstFltValidate = new QListWidget(tabFltValidate);
    lstFltValidate->setObjectName("lstFltValidate");
    sim->addWidget(lstFltValidate, 1);
    auto* result = new QHBoxLayout;
    lblFltTimes = new QLabel("0", tabFltValidate);
    lblFltTimes->setObjectName("lblFltTimes");
    lblCanErr = new QLabel("无容错", tabFltValidate);
    lblCanErr->setObjectName("lblCanErr");
    lblFltResult = new QLabel("保留", tabFltValidate);
    lblFltResult->setObjectName("lblFltResult");
    for (QLabel* l : {lblFltTimes, lblCanErr, lblFltResult})
        result->addWidget(l);
    sim->addLayout(result);

    connect(chkCanErr, &QCheckBox::clicked, this, &TfrmFltBase::ApplyEnabling);
    connect(chkCanSupErr, &QCheckBox::clicked, this, &TfrmFltBase::ApplyEnabling);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        FCancelled = false;
        accept();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSave, &QPushButton::clicked, this, &TfrmFltBase::btnSaveClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmFltBase::btnLoadClick);
    connect(btnHelp, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(HelpContext); });
    btnHisData->setEnabled(static_cast<bool>(FHooks.PickDraw));
    connect(btnHisData, &QPushButton::clicked, this, &TfrmFltBase::btnHisDataClick);
    connect(btnFltValidate, &QPushButton::clicked, this, &TfrmFltBase::btnFltValidateClick);
    lblOwnErr->installEventFilter(new TClickFilter(lblOwnErr, [this] {
        if (!ApplyRange(FCopyData)) {
            edtCanErr1->setValue(0);
            edtCanErr2->setValue(0);
        }
    }));
    ApplyEnabling();
}

TfrmFltBase::~TfrmFltBase() = default;

bool TfrmFltBase::CheckRange(int minimum, int maximum, bool showMessage) {
    if (maximum >= minimum)
        return true;
    if (showMessage)
        FWorkspace.Prompt().ShowWarning("对不起，最小范围值不能最大范围值，请重新设置！");
    return false;
}

std::unique_ptr<TFilter> TfrmFltBase::CreateFilter() {
    return nullptr;
}

// An own window of 0-2 and an outer one of 1-3 give the lines "E|0-2" and "S|1-3", then the body.
// The isEnabled test drops the outer line while the own box is off, since the outer box can stay
// ticked when it is disabled.
QString TfrmFltBase::GetCondition() {
    QString text;
    if (chkCanErr->isChecked())
        text += "E|" + edtCanErr1->text() + "-" + edtCanErr2->text() + "\r\n";
    if (chkCanSupErr->isEnabled() && chkCanSupErr->isChecked())
        text += "S|" + edtCanSupErr1->text() + "-" + edtCanSupErr2->text() + "\r\n";
    return text + BuildBody();
}

// A blank text leaves the controls as they are; it does not reset them. The own window has to come
// before the outer one, the order in which GetCondition writes them.
void TfrmFltBase::SetCondition(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    QString rest = text;
    const struct {
        char Letter;
        QCheckBox* Box;
        QSpinBox* Low;
        QSpinBox* High;
    } windows[] = {{'e', chkCanErr, edtCanErr1, edtCanErr2},
                   {'s', chkCanSupErr, edtCanSupErr1, edtCanSupErr2}};
    for (const auto& w : windows) {
        // Each window line is optional, so the line is taken from a copy and "rest" moves on only
        // after a match. From "S|1-3;body" the first pass takes nothing and unticks the own box,
        // the second reads 1 and 3, and "body" goes to LoadBody. The separators are passed on as
        // they came, so LoadBody can meet ";" as well as CR LF.
        QString probe = rest;
        const std::string line = TakeFirstLine(probe).toStdString();
        bool on = false;
        int32_t low = 0, high = 0;
        const bool matched = TFilter::ParseWindowLine(line, on, low, high, w.Letter);
        w.Box->setChecked(matched);
        if (!matched)
            continue;
        w.Low->setValue(low);
        w.High->setValue(high);
        rest = probe;
    }
    // setChecked sends no clicked signal, so the enabled states must be brought into line by hand.
    ApplyEnabling();
    LoadBody(rest);
}

void TfrmFltBase::ApplyEnabling() {
    edtCanErr1->setEnabled(chkCanErr->isChecked());
    edtCanErr2->setEnabled(chkCanErr->isChecked());
    // isHidden tells whether the box itself was hidden. isVisible would also be false before the
    // dialog is shown and would disable the box during construction. This line must run before the
    // outer spin boxes are set, as they depend on its result.
    chkCanSupErr->setEnabled(!chkCanSupErr->isHidden() && chkCanErr->isChecked());
    const bool sup = chkCanSupErr->isEnabled() && chkCanSupErr->isChecked();
    edtCanSupErr1->setEnabled(sup);
    edtCanSupErr2->setEnabled(sup);
}

// "2-5" sets 2 and 5. A text without a dash, or with a side that is no number, such as "3-",
// changes nothing and answers false. The own box is not ticked here.
bool TfrmFltBase::ApplyRange(const QString& text) {
    const int dash = text.indexOf('-');
    bool okLow = false, okHigh = false;
    const int low = dash < 0 ? 0 : text.left(dash).trimmed().toInt(&okLow);
    const int high = dash < 0 ? 0 : text.mid(dash + 1).trimmed().toInt(&okHigh);
    if (!okLow || !okHigh)
        return false;
    edtCanErr1->setValue(low);
    edtCanErr2->setValue(high);
    return true;
}

bool TfrmFltBase::SendRange(const QString& caption, const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<TfrmFltBase*>(window);
        if (!editor || editor->windowTitle() != caption)
            continue;
        editor->ReceiveRange(text);
        return true;
    }
    return false;
}

void TfrmFltBase::ReceiveRange(const QString& text) {
    // Kept even when it cannot be applied, because a click on the label uses it again.
    FCopyData = text;
    ApplyRange(text);
}

// The value is stored in the one-line form "保存过滤设置" writes, and read back through its
// decoder, so that either file loads here and a value keeps its bytes however often it is
// loaded and saved.
bool TfrmFltBase::SaveTo(const QString& file) {
    TExtIniFile ini(file.toStdString());
    ini.AutoSave = false;
    ini.WriteString(FltSection, windowTitle().toStdString(),
                    ToOneLine(GetCondition().toStdString()));
    return ini.Save();
}

bool TfrmFltBase::LoadFrom(const QString& file) {
    try {
        const std::string value =
            TExtIniFile(file.toStdString()).ReadString(FltSection, windowTitle().toStdString(), "");
        if (!value.empty())
            SetCondition(QString::fromStdString(FromOneLine(value)));
        return true;
    } catch (const std::exception&) {
        FWorkspace.Prompt().ShowWarning(OpenFailed);
        return false;
    }
}

void TfrmFltBase::btnSaveClick() {
    const QString file = SaveFileName(FltFileFilter, QString(), "flt", windowTitle());
    if (file.isEmpty())
        return;
    if (SaveTo(file))
        FWorkspace.Prompt().ShowInfo("用户定义过滤条件保存成功!");
    else
        FWorkspace.Prompt().ShowWarning("对不起，保存文件失败！");
}

void TfrmFltBase::btnLoadClick() {
    const QString file = OpenFileName(FltFileFilter);
    if (!file.isEmpty())
        LoadFrom(file);
}

void TfrmFltBase::btnHisDataClick() {
    if (!FHooks.PickDraw)
        return;
    const QString draw = FHooks.PickDraw(this);
    if (draw.isEmpty())
        return;
    const int special = draw.indexOf(" +");
    edtAChip->setText(special < 0 ? draw : draw.left(special));
}

void TfrmFltBase::btnFltValidateClick() {
    const QString ticket = edtAChip->text().trimmed();
    if (ticket.size() != edtAChip->maxLength()) {
        FWorkspace.Prompt().ShowWarning(BadTicket);
        return;
    }
    std::unique_ptr<TFilter> filter = CreateFilter();
    if (!filter)
        return;
    filter->FCondition = ("E|0-999999\r\n" + BuildBody()).toStdString();
    if (!filter->ResetAndPrepare()) {
        FWorkspace.Prompt().ShowWarning(BadCondition);
        return;
    }
    const std::string text = ticket.toStdString();
    CurTicket() = TLtcResult::TextToNumbers(text);
    filter->FNormalize = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstFltValidate->clear();
    TDebugResult result;
    filter->DebugTicket(text, true, result);
    for (const TOneDebugResult& item : result.Items)
        lstFltValidate->addItem(QString::asprintf("%s - %s - %s - %s", text.c_str(),
                                                  result.FilterName.c_str(), item.Cond.c_str(),
                                                  item.Value.c_str()));
    const int count = filter->Verdict(text);
    lblFltTimes->setText(QString::number(count));
    int low = 0, high = 0;
    lblCanErr->setText("无容错");
    if (!chkCanErr->isHidden() && chkCanErr->isChecked()) {
        low = edtCanErr1->value();
        high = edtCanErr2->value();
        lblCanErr->setText(QString::asprintf("%d - %d", low, high));
    }
    lblFltResult->setText(count < low || count > high ? "滤除" : "保留");
    QApplication::restoreOverrideCursor();
}

void TfrmFltBase::showEvent(QShowEvent* event) {
    TfrmFileBase::showEvent(event);
    pageFlt->setCurrentIndex(0);
    edtAChip->setText(
        QString::fromStdString(FWorkspace.Settings().ReadString(SysSection, SimChipKey, "")));
}

void TfrmFltBase::done(int result) {
    FWorkspace.Settings().WriteString(SysSection, SimChipKey, edtAChip->text().toStdString());
    TfrmFileBase::done(result);
}

} // namespace jdx::ui
