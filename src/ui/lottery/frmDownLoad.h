#pragma once
// "文件下载": the window of one transfer. The transfer runs on a worker thread while the
// window keeps handling events, so the user can go on working elsewhere; "取消(&C)" (or
// closing the window) aborts it. Also the four data commands of the main window, which download
// through it.
#include "core/net/HttpDownload.h"
#include "ui/shell/frmBase.h"

#include <atomic>

class QProgressBar;
class QPushButton;

namespace jdx::ui {

class TfrmMain;

class TfrmDownLoad : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmDownLoad(QWidget* parent = nullptr);

    TDownloadResult Download(const std::string& url, const std::filesystem::path& file,
                             TDownloadOptions options);

private:
    QProgressBar* ProgressBar1;
    QPushButton* btnCancel;
    std::atomic<bool> FCancel{false};
    std::atomic<int64_t> FReceived{0};
    std::atomic<int64_t> FTotal{0};
};

// "最新开奖数据下载" (also "开奖下载"), "历史开奖数据下载", "彩票玩法更新", "彩票期号下载".
void InstallDataDownloadCommands(TfrmMain& main);

} // namespace jdx::ui
