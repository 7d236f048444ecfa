#include "ui/lottery/frmDownLoad.h"

#include "core/commands/CommandResult.h"
#include "core/commands/DataDownloadCommand.h"
#include "core/lottery/DrawDate.h"
#include "core/net/DataEndpoints.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace jdx::ui {
namespace {

constexpr const char* DownloadNote =
    "在下载指定文件之前，请先确认您的计算机已经接入了互连网。如果你下载成功，系统将自动将文件安装"
    "到相应的目录下（覆盖原文件）。";

void RunDataCommand(TfrmMain& main, TDataCommand command) {
    TWorkspace& workspace = main.Workspace();
    THomeLockGuard locked(workspace.WriterLock());
    if (!locked) {
        RenderResult(TCommandResult::Refused(TMsg::HomeBusy), workspace.Prompt());
        return;
    }
    const TDataDownloadInput input = DataDownloadInput(workspace, command);
    const TDownloadOptions options = DataDownloadOptions(workspace);

    TfrmDownLoad window(&main);
    const bool hourglass = command == TDataCommand::Latest;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    TDataDownloadCommand run(
        workspace.Lottery(),
        [&](const std::string& url, const std::filesystem::path& file, int64_t maxBytes) {
            TDownloadOptions limited = options;
            limited.MaxBytes = maxBytes;
            return window.Download(url, file, limited);
        });
    const TDataDownloadResult result = run.Run(input);
    window.close();
    if (hourglass)
        QApplication::restoreOverrideCursor();
    for (const std::string& notice : result.Notices)
        workspace.Prompt().ShowInfo(notice);
    if (!result.Message.empty()) {
        if (result.Warning)
            workspace.Prompt().ShowWarning(result.Message);
        else
            workspace.Prompt().ShowInfo(result.Message);
    }
    if (result.ReapplyLottery && main.LoadLottery(workspace.CurrentLottery().LotteryID)) {
        main.ApplyLottery();
    } else if (result.RefreshIssues) {
        workspace.SetCurrentIssue(workspace.Lottery().GetCurrentIssue(
            workspace.CurrentLottery().LotteryID, workspace.Clock().Today()));
        main.ApplyLottery();
    }
}

} // namespace

TfrmDownLoad::TfrmDownLoad(QWidget* parent) : TfrmBase(parent) {
    setObjectName("frmDownLoad");
    setWindowTitle("文件下载");
    auto* note = new QLabel(DownloadNote, this);
    note->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    btnCancel = new QPushButton("取消(&C)", this);
    btnCancel->setObjectName("btnCancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    resize(420, 150);
    // The button, Escape and the window's close box all end the transfer.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { FCancel = true; });
}

TDownloadResult TfrmDownLoad::Download(const std::string& url, const std::filesystem::path& file,
                                       TDownloadOptions options) {
    // The state is reset before the worker starts, so that a cancel or count from the previous
    // transfer cannot affect this one.
    FCancel = false;
    FReceived = 0;
    FTotal = 0;
    show();
    repaint();
    // Runs as part of the transfer on the worker, so it touches atomics and no widgets.
    options.Progress = [this](int64_t received, int64_t total) {
        FReceived = received;
        FTotal = total;
        return !FCancel.load();
    };
    TDownloadResult result;
    std::atomic<bool> done{false};
    QEventLoop loop;
    std::thread worker([&] {
        result = DownloadToFile(url, file, options);
        done = true;
    });
    QTimer poll;
    // The timer fires on the window's thread, where widgets may be changed. 512 of 2048 bytes
    // shows 25; an unknown total of 0 shows 0 instead of dividing by it.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        const int64_t total = FTotal;
        ProgressBar1->setValue(total > 0 ? static_cast<int>(FReceived * 100 / total) : 0);
        if (done)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
    // The worker holds references to result, done, url and file, so it must end before this
    // function returns.
    worker.join();
    ProgressBar1->setValue(0);
    return result;
}

void InstallDataDownloadCommands(TfrmMain& main) {
    const struct {
        const char* Action;
        TDataCommand Command;
    } commands[] = {
        {"actDataDownloadKJ", TDataCommand::Latest},
        {"actDataDownloadHisKJ", TDataCommand::History},
        {"actDataLotRuleUpdate", TDataCommand::Rules},
        {"actDataDownloadIssue", TDataCommand::Issues},
    };
    for (const auto& c : commands) {
        // Copied into the handler, because the table and the loop variable are gone by the time
        // the action is triggered.
        const TDataCommand command = c.Command;
        main.RegisterCommand(c.Action, [&main, command] { RunDataCommand(main, command); });
    }
}

} // namespace jdx::ui
