#include "ui/filters/frmBatchFltValidate.h"

#include "core/commands/AideCommand.h"
#include "core/commands/BatchFltCheck.h"
#include "core/shell/DataHome.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/ChipResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/frmFltBase.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* DefaultTicket = "01 02 03 04 05 06 07";
constexpr const char* TicketKey = "edtAChip";

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so without this Enter in the ticket field would
    // click one of them.
    button->setAutoDefault(false);
    return button;
}

int TicketLength(const TSession& session) {
    return 3 * session.CurrentLottery().CodeCountA - 1;
}

std::filesystem::path ReportFile(const TShellSession& session) {
    return session.Work(FltCheckReportName);
}

} // namespace

TfrmBatchFltValidate::TfrmBatchFltValidate(TWorkspace& workspace, const TAppHooks& hooks,
                                           const TPlanList& list, QWidget* parent)
    : TfrmBatchFltValidate(workspace, hooks, TBatchKind::Plans, list, parent) {}

TfrmBatchFltValidate::TfrmBatchFltValidate(TWorkspace& workspace, const TAppHooks& hooks,
                                           TBatchKind kind, const TPlanList& list, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent), FKind(kind), FList(list) {
    setObjectName(kind == TBatchKind::Plans ? "frmBatchFltValidate" : "frmBatBatFltValidate");
    setWindowTitle(kind == TBatchKind::Plans ? "批量方案过滤校验" : "批量批量方案过滤校验");
    Build();
}

TfrmBatchFltValidate::~TfrmBatchFltValidate() {
    FWorkspace.Settings().WriteString(objectName().toStdString(), TicketKey,
                                      edtAChip->text().toStdString());
}

void TfrmBatchFltValidate::Build() {
    auto* layout = new QVBoxLayout(this);
    pageValidate = new QTabWidget(this);
    pageValidate->setObjectName("pageValidate");
    layout->addWidget(pageValidate);

    auto* one = new QWidget(pageValidate);
    auto* oneLayout = new QHBoxLayout(one);
    oneLayout->addWidget(new QLabel("单式投注：", one));
    edtAChip = new QLineEdit(one);
    edtAChip->setObjectName("edtAChip");
    std::string ticket =
        FWorkspace.Settings().ReadString(objectName().toStdString(), TicketKey, DefaultTicket);
    if (static_cast<int>(ticket.size()) < TicketLength(FWorkspace))
        ticket = DefaultTicket;
    edtAChip->setMaxLength(TicketLength(FWorkspace));
    edtAChip->setText(QString::fromStdString(ticket).left(TicketLength(FWorkspace)));
    oneLayout->addWidget(edtAChip);
    chkValidateAll = new QCheckBox("显示全部校验结果", one);
    chkValidateAll->setObjectName("chkValidateAll");
    chkValidateAll->setChecked(true);
    oneLayout->addWidget(chkValidateAll);
    QPushButton* pick = NewButton(one, "btnComplexInput", "历史");
    pick->setEnabled(static_cast<bool>(FHooks.PickDraw));
    oneLayout->addWidget(pick);
    QPushButton* validateOne = NewButton(one, "btnValidate", "开始校验");
    oneLayout->addWidget(validateOne);
    pageValidate->addTab(one, " 单注校验 ");

    const auto textPage = [this](const char* text, const char* button, const char* caption) {
        auto* page = new QWidget(pageValidate);
        auto* row = new QHBoxLayout(page);
        row->addWidget(new QLabel(text, page));
        row->addStretch();
        QPushButton* start = NewButton(page, button, "开始校验");
        row->addWidget(start);
        pageValidate->addTab(page, caption);
        return start;
    };
    QPushButton* validateStore =
        textPage("过滤前校验：对当前投注结果进行过滤校验。", "RzBitBtn3", " 过滤前校验 ");
    QPushButton* validateRemoved = textPage(
        "被滤除注校验：对最近一次被滤除的投注结果进行过滤校验。", "RzBitBtn4", " 被滤除注校验 ");

    auto* history = new QWidget(pageValidate);
    auto* historyLayout = new QHBoxLayout(history);
    cbxFrom = new QComboBox(history);
    cbxFrom->setObjectName("cbxFrom");
    cbxTo = new QComboBox(history);
    cbxTo->setObjectName("cbxTo");
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel("从", history), cbxFrom, new QLabel("期", history),
             new QLabel("到", history), cbxTo, new QLabel("期", history),
             new QLabel("以下开奖数据从上到下由最小期开始排列", history)})
        historyLayout->addWidget(w);
    historyLayout->addStretch();
    QPushButton* validateHistory = NewButton(history, "RzBitBtn1", "开始校验");
    historyLayout->addWidget(validateHistory);
    pageValidate->addTab(history, "历史开奖校验");

    web1 = new QTextBrowser(this);
    web1->setObjectName("web1");
    layout->addWidget(web1, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    const std::pair<const char*, const char*> footer[] = {{"btnSave", "保存"},
                                                          {"btnPrint", "打印"},
                                                          {"btnPrintView", "预览"},
                                                          {"btnClose", "关闭"},
                                                          {"btnHelp", "帮助"}};
    const std::function<void()> actions[] = {
        [this] { Save(); },
        [this] { Print(false); },
        [this] { Print(true); },
        [this] { reject(); },
        [this] { FWorkspace.OpenHelp(402); },
    };
    for (size_t i = 0; i < std::size(footer); ++i) {
        QPushButton* button = NewButton(this, footer[i].first, footer[i].second);
        connect(button, &QPushButton::clicked, this, actions[i]);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(validateOne, &QPushButton::clicked, this, [this] { RunValidation(0); });
    connect(validateStore, &QPushButton::clicked, this, [this] { RunValidation(1); });
    connect(validateRemoved, &QPushButton::clicked, this, [this] { RunValidation(2); });
    connect(validateHistory, &QPushButton::clicked, this, [this] { RunValidation(3); });
    connect(pick, &QPushButton::clicked, this, [this] {
        const QString draw = FHooks.PickDraw(this);
        if (!draw.isEmpty())
            edtAChip->setText(draw.left(edtAChip->maxLength()));
    });

    QStringList issues;
    try {
        for (const std::string& issue :
             Split(FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n'))
            if (!Trim(issue).empty())
                issues << QString::fromStdString(Trim(issue));
    } catch (const std::exception&) {
        issues.clear(); // no database: the history tab has no issues
    }
    cbxFrom->addItems(issues);
    cbxTo->addItems(issues);
    const int current =
        static_cast<int>(issues.indexOf(QString::fromStdString(FWorkspace.CurrentIssue())));
    const int last = std::min(static_cast<int>(issues.size()) - 1, current + 1);
    cbxTo->setCurrentIndex(last);
    cbxFrom->setCurrentIndex(std::min(static_cast<int>(issues.size()) - 1,
                                      last + std::max(0, FWorkspace.Options().DefaultIssues - 1)));
    resize(760, 520);
}

std::vector<std::string> TfrmBatchFltValidate::HistoryTickets() const {
    std::vector<std::string> tickets;
    std::string from = cbxFrom->currentText().toStdString();
    std::string to = cbxTo->currentText().toStdString();
    if (from > to)
        std::swap(from, to);
    try {
        // Oldest first over [from, to].
        for (const TAideDraw& draw :
             AideDraws(FWorkspace.Lottery(), FWorkspace.CurrentLottery().LotteryID, to, from))
            tickets.push_back(draw.KjCode);
    } catch (const std::exception&) {
        tickets.clear();
    }
    return tickets;
}

std::string TfrmBatchFltValidate::BuildReport(const std::vector<std::string>& tickets,
                                              bool& written) {
    TBatchFltCheckReport report(ReportFile(FWorkspace));
    const TBatchCheckResult result = TBatchFltCheck::Run(FWorkspace, FKind, FList, tickets, report);
    written = result.Done;
    if (!result.Done)
        return result.Message;
    if (result.Cancelled)
        FWorkspace.Prompt().ShowInfo(result.Message);
    return ReportFile(FWorkspace).string();
}

void TfrmBatchFltValidate::RunValidation(int mode) {
    pageValidate->setCurrentIndex(mode);
    std::vector<std::string> tickets;
    std::error_code ec;
    switch (mode) {
    case 0: {
        const QString ticket = edtAChip->text().trimmed();
        if (ticket.size() != edtAChip->maxLength()) {
            FWorkspace.Prompt().ShowWarning("请录入完整的单式投注结果后执行单注校验！");
            edtAChip->setFocus();
            return;
        }
        tickets.push_back(ticket.toStdString());
        break;
    }
    case 1:
    case 2: {
        const char* name = mode == 1 ? CurStoreName : FltStoreName;
        if (!std::filesystem::exists(FWorkspace.Home().Work(name), ec)) {
            FWorkspace.Prompt().ShowWarning(mode == 1 ? BatchCheckText::NoStore
                                                      : BatchCheckText::NoRemoved);
            return;
        }
        TChipResult::ReadStore(FWorkspace.Home().Work(name), tickets, false);
        break;
    }
    default:
        tickets = HistoryTickets();
    }
    bool written = false;
    const std::string answer = BuildReport(tickets, written);
    if (!written) {
        FWorkspace.Prompt().ShowWarning("对不起，过滤校验失败！\r\n" + answer);
        return;
    }
    web1->setHtml(QString::fromStdString(TShareFunc::ReadTextFile(answer)));
}

void TfrmBatchFltValidate::Save() {
    const QString target = SaveFileName("网页文件(*.htm)|*.htm",
                                        QString::fromStdString(FWorkspace.Options().DefaultChipDir),
                                        "htm", "批量过滤校验结果");
    if (target.isEmpty())
        return;
    std::error_code ec;
    std::filesystem::copy_file(ReportFile(FWorkspace), target.toStdString(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        FWorkspace.Prompt().ShowWarning("对不起，执行保存操作时出现未知错误！");
}

void TfrmBatchFltValidate::Print(bool preview) {
    QPrinter printer;
    if (preview) {
        QPrintPreviewDialog dialog(&printer, this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, web1,
                [this](QPrinter* p) { web1->print(p); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printer.isValid()) {
        FWorkspace.Prompt().ShowWarning("对不起，打印失败！\r\n可能您没有正确安装打印机！");
        return;
    }
    web1->print(&printer);
}

TfrmBatBatFltValidate::TfrmBatBatFltValidate(TWorkspace& workspace, const TAppHooks& hooks,
                                             const TPlanList& list, QWidget* parent)
    : TfrmBatchFltValidate(workspace, hooks, TBatchKind::Batches, list, parent) {}

} // namespace jdx::ui
