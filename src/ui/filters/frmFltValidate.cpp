#include "ui/filters/frmFltValidate.h"

#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/lottery/frmLotteryData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <filesystem>

namespace jdx::ui {
namespace {

// Seven numbers, 20 characters, cut from the right for games with fewer: for 5 numbers the first
// 14 characters, "01 02 03 04 05", remain.
constexpr const char* DefaultChip = "01 02 03 04 05 06 07";
// Serves both as the object name of the input and as its key in the settings, so changing it loses
// the stored ticket.
constexpr const char* ChipKey = "edtAChip";
constexpr int HelpContext = 402;
constexpr const char* SaveFailed = "对不起，执行保存操作时出现未知错误！";
constexpr const char* PrintFailed = "对不起，打印失败！\r\n可能您没有正确安装打印机！";
constexpr const char* PreviewFailed = "对不起，执行打印预览时出现未知错误！";

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

QLabel* NewLabel(QWidget* parent, const char* caption) {
    return new QLabel(QString::fromUtf8(caption), parent);
}

// A tab with a line of text and its "开始校验" button.
QWidget* TextTab(QWidget* parent, const char* text, QPushButton* start) {
    auto* tab = new QWidget(parent);
    auto* row = new QHBoxLayout(tab);
    row->addWidget(NewLabel(tab, text), 1);
    // The button is created without a parent, and from here on the tab owns and deletes it.
    start->setParent(tab);
    row->addWidget(start);
    return tab;
}

} // namespace

TfrmFltValidateBase::TfrmFltValidateBase(TWorkspace& workspace, const TAppHooks& hooks,
                                         QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setObjectName("frmFltValidate");
    setWindowTitle(QString::fromUtf8("过滤校验"));
    auto* layout = new QVBoxLayout(this);
    pageValidate = new QTabWidget(this);
    pageValidate->setObjectName("pageValidate");
    layout->addWidget(pageValidate);

    auto* single = new QWidget(pageValidate);
    auto* singleRow = new QHBoxLayout(single);
    singleRow->addWidget(NewLabel(single, "单式投注："));
    edtAChip = new QLineEdit(single);
    edtAChip->setObjectName(ChipKey);
    edtAChip->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9 ]*"), edtAChip));
    singleRow->addWidget(edtAChip, 1);
    chkValidateAll = new QCheckBox(QString::fromUtf8("显示全部校验结果"), single);
    chkValidateAll->setObjectName("chkValidateAll");
    chkValidateAll->setChecked(true);
    singleRow->addWidget(chkValidateAll);
    QPushButton* btnComplexInput = NewButton(single, "btnComplexInput", "历史");
    singleRow->addWidget(btnComplexInput);
    QPushButton* btnValidate = NewButton(single, "btnValidate", "开始校验");
    singleRow->addWidget(btnValidate);
    pageValidate->addTab(single, QString::fromUtf8(" 单注校验 "));

    QPushButton* btnValidateStore = NewButton(nullptr, "RzBitBtn3", "开始校验");
    pageValidate->addTab(
        TextTab(pageValidate, "过滤前校验：对当前投注结果进行过滤校验。", btnValidateStore),
        QString::fromUtf8(" 过滤前校验 "));
    QPushButton* btnValidateRemoved = NewButton(nullptr, "RzBitBtn4", "开始校验");
    pageValidate->addTab(TextTab(pageValidate,
                                 "被滤除注校验：对最近一次被滤除的投注结果进行过滤校验。",
                                 btnValidateRemoved),
                         QString::fromUtf8(" 被滤除注校验 "));

    auto* history = new QWidget(pageValidate);
    auto* historyRow = new QHBoxLayout(history);
    historyRow->addWidget(NewLabel(history, "从"));
    cbxFrom = new QComboBox(history);
    cbxFrom->setObjectName("cbxFrom");
    historyRow->addWidget(cbxFrom);
    historyRow->addWidget(NewLabel(history, "期"));
    historyRow->addWidget(NewLabel(history, "到"));
    cbxTo = new QComboBox(history);
    cbxTo->setObjectName("cbxTo");
    historyRow->addWidget(cbxTo);
    historyRow->addWidget(NewLabel(history, "期"));
    historyRow->addWidget(NewLabel(history, "以下开奖数据从上到下由最小期开始排列"), 1);
    QPushButton* btnValidateHistory = NewButton(history, "RzBitBtn1", "开始校验");
    historyRow->addWidget(btnValidateHistory);
    pageValidate->addTab(history, QString::fromUtf8("历史开奖校验"));

    web1 = new QTextBrowser(this);
    web1->setObjectName("web1");
    web1->setOpenLinks(false);
    layout->addWidget(web1, 1);
    grdEfficiency = new QTableWidget(0, 5, this);
    grdEfficiency->setObjectName("grdEfficiency");
    grdEfficiency->setHorizontalHeaderLabels(
        {QString::fromUtf8("过滤名称"), QString::fromUtf8("滤除开奖号码"),
         QString::fromUtf8("开奖期数"), QString::fromUtf8("投注结果滤除比例"),
         QString::fromUtf8("效率比")});
    grdEfficiency->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdEfficiency->verticalHeader()->hide();
    grdEfficiency->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEfficiency->setMaximumHeight(120);
    grdEfficiency->hide();
    layout->addWidget(grdEfficiency);

    auto* buttons = new QHBoxLayout;
    prgValidate = new QProgressBar(this);
    prgValidate->setObjectName("prgValidate");
    prgValidate->setRange(0, 100);
    prgValidate->setValue(0);
    prgValidate->setTextVisible(false);
    buttons->addWidget(prgValidate, 1);
    btnPriorPage = NewButton(this, "btnPriorPage", "上一页");
    lblPage = new QLabel(this);
    lblPage->setObjectName("lblPage");
    btnNextPage = NewButton(this, "btnNextPage", "下一页");
    for (QWidget* w : {static_cast<QWidget*>(btnPriorPage), static_cast<QWidget*>(lblPage),
                       static_cast<QWidget*>(btnNextPage)})
        buttons->addWidget(w);
    QPushButton* btnSave = NewButton(this, "btnSave", "保存");
    QPushButton* btnPdf = NewButton(this, "btnPdf", "PDF");
    QPushButton* btnPrint = NewButton(this, "btnPrint", "打印");
    QPushButton* btnPrintView = NewButton(this, "btnPrintView", "预览");
    QPushButton* btnClose = NewButton(this, "btnClose", "关闭");
    QPushButton* btnHelp = NewButton(this, "btnHelp", "帮助");
    for (QPushButton* b : {btnSave, btnPdf, btnPrint, btnPrintView, btnClose, btnHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The ticket of the last validation, as long as a full ticket of the game.
    const int length = 3 * FWorkspace.CurrentLottery().CodeCountA - 1;
    std::string chip =
        FWorkspace.Settings().ReadString(objectName().toStdString(), ChipKey, DefaultChip);
    if (static_cast<int>(chip.size()) < length)
        chip = DefaultChip;
    edtAChip->setMaxLength(std::max(length, 0));
    edtAChip->setText(QString::fromStdString(chip).left(std::max(length, 0)));

    connect(btnValidate, &QPushButton::clicked, this, [this] { RunValidation(0); });
    connect(btnValidateStore, &QPushButton::clicked, this, [this] { RunValidation(1); });
    connect(btnValidateRemoved, &QPushButton::clicked, this, [this] { RunValidation(2); });
    connect(btnValidateHistory, &QPushButton::clicked, this, [this] { RunValidation(3); });
    connect(btnComplexInput, &QPushButton::clicked, this, &TfrmFltValidateBase::HistoryClicked);
    connect(btnPriorPage, &QPushButton::clicked, this, [this] { ShowPage(FPage - 1); });
    connect(btnNextPage, &QPushButton::clicked, this, [this] { ShowPage(FPage + 1); });
    connect(btnSave, &QPushButton::clicked, this, &TfrmFltValidateBase::SaveClicked);
    connect(btnPdf, &QPushButton::clicked, this, &TfrmFltValidateBase::PdfClicked);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmFltValidateBase::PrintClicked);
    connect(btnPrintView, &QPushButton::clicked, this, &TfrmFltValidateBase::PreviewClicked);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(HelpContext); });
    ShowPage(0);
    resize(820, 600);
}

TfrmFltValidateBase::~TfrmFltValidateBase() = default;

QString TfrmFltValidateBase::ReportFile() const {
    return QString::fromStdString(FWorkspace.Home().Work(FltCheckName).string());
}

// Answers that there is no range, so a history run ends at once unless a derived class overrides
// this.
bool TfrmFltValidateBase::HistoryRange(std::string&, std::string&) {
    return false;
}

void TfrmFltValidateBase::done(int result) {
    FWorkspace.Settings().WriteString(objectName().toStdString(), ChipKey,
                                      edtAChip->text().toStdString());
    web1->clear();
    TfrmFileBase::done(result);
}

void TfrmFltValidateBase::RunValidation(int mode) {
    pageValidate->setCurrentIndex(mode);
    if (!FRegistry)
        return;
    TValidateInput input;
    input.Mode = static_cast<TValidateMode>(mode);
    if (input.Mode == TValidateMode::Single) {
        input.Ticket = edtAChip->text().trimmed().toStdString();
        if (static_cast<int>(input.Ticket.size()) != edtAChip->maxLength()) {
            if (isVisible()) {
                FWorkspace.Prompt().ShowWarning(ValidateText::EmptyTicket);
                edtAChip->setFocus();
            }
            return;
        }
        input.ShowAll = chkValidateAll->isChecked();
    } else if (input.Mode == TValidateMode::History) {
        if (!HistoryRange(input.IssueFrom, input.IssueTo))
            return;
        input.Efficiency = true; // the table below the report
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TValidateResult result;
    try {
        result = TValidateCommand(*FRegistry).Execute(input);
    } catch (const std::exception& e) {
        result.Outcome = TValidateOutcome::Failed;
        result.Message = std::string(ValidateText::Failed) + e.what();
    }
    QApplication::restoreOverrideCursor();
    if (result.Outcome == TValidateOutcome::Refused || result.Outcome == TValidateOutcome::Failed) {
        FWorkspace.Prompt().ShowWarning(result.Message);
        return;
    }
    ShowReport(result);
    if (!result.Unprepared.empty())
        FWorkspace.Prompt().ShowWarning(result.UnpreparedText());
}

void TfrmFltValidateBase::ShowReport(const TValidateResult& result) {
    prgValidate->setValue(50);
    // The pages must be opened before ShowPage, which asks them for their count. A new report
    // starts at its first page.
    FPages.Open(result.Report);
    ShowPage(0);
    ShowEfficiency(result.Efficiency);
    prgValidate->setValue(0);
}

void TfrmFltValidateBase::ShowPage(int index) {
    const int count = FPages.PageCount();
    // Accepts any index, so the page buttons can pass FPage - 1 or FPage + 1 unchecked: with 3
    // pages an index of 3 becomes 2. The inner max keeps the upper bound at 0 when there are no
    // pages, as std::clamp needs bounds in order.
    FPage = std::clamp(index, 0, std::max(count - 1, 0));
    if (count > 0)
        web1->setHtml(QString::fromStdString(FPages.PageHtml(FPage)));
    else
        web1->clear();
    // FPage counts from 0 and the label from 1: page 2 of 5 reads "3/5". Without pages the label
    // must not say 1.
    lblPage->setText(QString::fromUtf8("第 %1/%2 页").arg(count ? FPage + 1 : 0).arg(count));
    btnPriorPage->setEnabled(FPage > 0);
    btnNextPage->setEnabled(FPage + 1 < count);
}

void TfrmFltValidateBase::ShowEfficiency(const std::vector<TFilterEfficiency>& rows) {
    // The rows must exist first, because setItem ignores a cell outside the table. The table owns
    // the items and deletes those it replaces.
    grdEfficiency->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TFilterEfficiency& row = rows[static_cast<size_t>(r)];
        const double ratio = row.Ratio();
        // One text for each of the five columns, in header order. A negative ratio means there is
        // none to show and becomes "-"; a share of 12.5 reads "12.50%".
        const QString cells[] = {QString::fromStdString(row.FilterName),
                                 QString::number(row.WinnersRemoved), QString::number(row.Draws),
                                 QString::number(row.StoreShare(), 'f', 2) + "%",
                                 ratio < 0 ? QString("-") : QString::number(ratio, 'f', 2)};
        for (int c = 0; c < 5; ++c)
            grdEfficiency->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grdEfficiency->setVisible(!rows.empty());
}

void TfrmFltValidateBase::HistoryClicked() {
    TfrmLotteryData dialog(FWorkspace, FHooks, TfrmLotteryData::IssuePage, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString draw = QString::fromStdString(dialog.SelectedDraw());
    const int special = draw.indexOf(" +");
    edtAChip->setText((special < 0 ? draw : draw.left(special)).left(edtAChip->maxLength()));
}

void TfrmFltValidateBase::SaveClicked() {
    const QString file = SaveFileName(QString::fromUtf8("网页文件(*.htm)|*.htm;*.html"), QString(),
                                      "htm", QString::fromUtf8("过滤校验结果"));
    if (file.isEmpty())
        return;
    std::error_code ec;
    std::filesystem::copy_file(ReportFile().toStdString(), file.toStdString(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        FWorkspace.Prompt().ShowWarning(SaveFailed);
}

void TfrmFltValidateBase::PdfClicked() {
    const QString file = SaveFileName(QString::fromUtf8("PDF文件(*.pdf)|*.pdf"), QString(), "pdf",
                                      QString::fromUtf8("过滤校验结果"));
    if (file.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    web1->print(&printer);
    if (!QFile::exists(file))
        FWorkspace.Prompt().ShowWarning(SaveFailed);
}

void TfrmFltValidateBase::PrintClicked() {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        FWorkspace.Prompt().ShowWarning(PrintFailed);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        web1->print(&printer);
}

void TfrmFltValidateBase::PreviewClicked() {
    try {
        QPrinter printer;
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* target) { web1->print(target); });
        preview.exec();
    } catch (const std::exception&) {
        FWorkspace.Prompt().ShowWarning(PreviewFailed);
    }
}

TfrmFltValidate::TfrmFltValidate(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltValidateBase(workspace, hooks, parent) {
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    QStringList issues;
    try {
        for (const std::string& issue :
             Split(FWorkspace.Lottery().GetIssueList(lottery.LotteryID), '\n'))
            if (!Trim(issue).empty())
                issues << QString::fromStdString(Trim(issue));
    } catch (const std::exception&) {
        issues.clear(); // no database: the history tab offers nothing
    }
    cbxFrom->addItems(issues);
    cbxTo->addItems(issues);
    if (issues.isEmpty())
        return;
    // The list runs newest first: the draw before the issue on sale, and the draws before it.
    const int current = std::max<int>(
        0, static_cast<int>(issues.indexOf(QString::fromStdString(FWorkspace.CurrentIssue()))));
    const int last = static_cast<int>(issues.size()) - 1;
    const int to = std::min(current + 1, last);
    cbxTo->setCurrentIndex(to);
    const int issuesShown = FWorkspace.Settings().ReadInteger(SysSection, "DefaultIssues", 30);
    cbxFrom->setCurrentIndex(std::clamp(to + issuesShown - 1, 0, last));
}

// False when the lists are empty, which makes RunValidation stop before anything is executed.
bool TfrmFltValidate::HistoryRange(std::string& from, std::string& to) {
    from = cbxFrom->currentText().toStdString();
    to = cbxTo->currentText().toStdString();
    return !from.empty() && !to.empty();
}

// The base part stores the ticket first. Removing the file through the error_code form makes it no
// error if there was no report. SaveClicked copies this file, so a report can be saved only while
// the dialog is open.
void TfrmFltValidate::done(int result) {
    TfrmFltValidateBase::done(result);
    std::error_code ec;
    std::filesystem::remove(ReportFile().toStdString(), ec);
}

} // namespace jdx::ui
