// One transfer against peers on loopback: every way it can end is told apart, a stalled or
// trickling server is given up within the stall limit, a body over the size limit is not
// taken, and nothing of a failed transfer stays on disk.
#include "support/LoopbackPeer.h"

#include "core/net/HttpDownload.h"
#include "core/shell/ExtIniFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

using namespace jdx;
using jdx::testing::TLoopbackPeer;
using namespace std::chrono_literals;

namespace {

class HttpDownload : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-net-XXXXXX";
        Folder = mkdtemp(pattern);
        Options.Proxy.Mode = TProxySetting::TMode::Direct;
        Options.TotalTimeoutSeconds = 20;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Body() const {
        std::ifstream in(Folder / "x", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path Folder;
    TDownloadOptions Options;
};

std::string Reply(const std::string& status, const std::string& body) {
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

TEST_F(HttpDownload, EveryWayATransferEndsIsToldApart) {
    const std::string big(5000, 'x');
    struct TCase {
        const char* Label;
        std::string Reply;
        std::chrono::milliseconds Gap;
        size_t Piece;
        TDownloadOptions Options;
        TDownloadFailure Failure;
        long Status;
    };
    TDownloadOptions stallIn1s = Options, limited = Options, slow = Options, cancel = Options;
    stallIn1s.StallSeconds = 1;
    limited.MaxBytes = 1000;
    slow.TotalTimeoutSeconds = 1; // moving well above the stall floor, but not done in time
    cancel.Progress = [](int64_t received, int64_t) { return received == 0; };
    const std::vector<TCase> cases = {
        {"done", Reply("200 OK", "hello"), 0ms, 1, Options, TDownloadFailure::None, 200},
        {"404", Reply("404 Not Found", ""), 0ms, 1, Options, TDownloadFailure::NotFound, 404},
        {"410", Reply("410 Gone", ""), 0ms, 1, Options, TDownloadFailure::NotFound, 410},
        {"500", Reply("500 Internal Server Error", ""), 0ms, 1, Options,
         TDownloadFailure::ServerError, 500},
        {"403", Reply("403 Forbidden", ""), 0ms, 1, Options, TDownloadFailure::ServerError, 403},
        {"silent", "", 0ms, 1, stallIn1s, TDownloadFailure::Stalled, 0},
        {"trickle", Reply("200 OK", big), 50ms, 1, stallIn1s, TDownloadFailure::Stalled, 200},
        {"slow", Reply("200 OK", std::string(100000, 'x')), 50ms, 200, slow,
         TDownloadFailure::TimedOut, 200},
        {"announced too large", Reply("200 OK", big), 0ms, 1, limited, TDownloadFailure::TooLarge,
         200},
        {"too large unannounced", "HTTP/1.0 200 OK\r\n\r\n" + big, 0ms, 1, limited,
         TDownloadFailure::TooLarge, 200},
        {"cancelled", Reply("200 OK", std::string(100000, 'x')), 10ms, 1000, cancel,
         TDownloadFailure::Cancelled, 200},
    };
    for (const TCase& c : cases) {
        TLoopbackPeer peer(c.Reply, c.Gap, c.Piece);
        const auto start = std::chrono::steady_clock::now();
        const TDownloadResult result = DownloadToFile(peer.Url(), Folder / "x", c.Options);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.Label;
        EXPECT_EQ(result.Ok, c.Failure == TDownloadFailure::None) << c.Label;
        EXPECT_EQ(result.Failure, c.Failure) << c.Label << ": " << result.Error;
        EXPECT_EQ(result.HttpStatus, c.Status) << c.Label;
        if (result.Ok) {
            EXPECT_EQ(Body(), "hello");
            std::filesystem::remove(Folder / "x");
        }
        EXPECT_TRUE(std::filesystem::is_empty(Folder)) << c.Label; // no part file left
    }
    const std::string unreachable = "http://127.0.0.1:1/x";
    EXPECT_EQ(DownloadToFile(unreachable, Folder / "x", Options).Failure,
              TDownloadFailure::Unreachable);
}

TEST_F(HttpDownload, TheClientNamesItselfWithTheProgramVersion) {
    TLoopbackPeer peer(Reply("200 OK", "hello"));
    ASSERT_TRUE(DownloadToFile(peer.Url(), Folder / "x", Options).Ok);
    EXPECT_EQ(std::string(DownloadUserAgent()), "jdx/" JDX_PROJECT_VERSION);
    EXPECT_NE(peer.Request().find("\r\nUser-Agent: jdx/" JDX_PROJECT_VERSION "\r\n"),
              std::string::npos)
        << peer.Request();
}

TEST_F(HttpDownload, TheProxyOfTheSettingsIsUsed) {
    TLoopbackPeer proxy(Reply("200 OK", "hello"));
    TExtIniFile settings(Folder / "jdx.ini");
    settings.WriteBool("SYSTEM", "rdbUseProxy", true);
    settings.WriteString("SYSTEM", "edtProxyIP", "127.0.0.1");
    settings.WriteString("SYSTEM", "edtProxyPort", std::to_string(proxy.Port));
    Options.Proxy = ProxyFromSettings(settings);
    const TDownloadResult result =
        DownloadToFile("http://data.invalid/latest.sql", Folder / "x", Options);
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(Body(), "hello");
    EXPECT_EQ(proxy.RequestLine(), "GET http://data.invalid/latest.sql HTTP/1.1");
}

} // namespace
