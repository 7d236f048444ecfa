// The download window: a transfer runs while the window handles events, and "取消(&C)",
// Escape or closing the window aborts it.
#include "ui/lottery/frmDownLoad.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

TEST(frmDownLoad, CancelAbortsAStalledTransfer) {
    // A server that accepts and never answers.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    char pattern[] = "/tmp/jdx-download-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::pair<const char*, std::function<void(jdx::ui::TfrmDownLoad&)>> ways[] = {
        {"取消(&C)", [](auto& w) { w.template findChild<QPushButton*>("btnCancel")->click(); }},
        {"Escape", [](auto& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](auto& w) { w.close(); }},
    };
    for (const auto& [way, cancel] : ways) {
        jdx::ui::TfrmDownLoad window;
        QTimer::singleShot(300, &window, [&window, &cancel] {
            EXPECT_TRUE(window.isVisible());
            cancel(window);
        });
        jdx::TDownloadOptions options;
        options.Proxy.Mode = jdx::TProxySetting::TMode::Direct;
        options.TotalTimeoutSeconds = 30;
        const auto start = std::chrono::steady_clock::now();
        const jdx::TDownloadResult result =
            window.Download("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x",
                            folder / "x", options);
        EXPECT_FALSE(result.Ok) << way;
        EXPECT_EQ(result.Failure, jdx::TDownloadFailure::Cancelled) << way;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << way;
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << way;
    }
    std::filesystem::remove_all(folder);
    close(listener);
}

} // namespace
