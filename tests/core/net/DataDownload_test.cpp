// The data commands against a data server of our own on loopback: only scripts signed by a
// trusted key, for the file fetched, unexpired and newer than what already ran, run; the
// sandbox lets them touch the lottery data tables only.
#include "DataServer.h"

#include "core/commands/DataDownloadCommand.h"
#include "core/lottery/Session.h"
#include "core/lottery/dmLottery.h"
#include "core/net/DataEndpoints.h"
#include "core/net/DataScript.h"
#include "core/net/HttpDownload.h"
#include "core/shell/ExtIniFile.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

using namespace jdx;

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

constexpr const char* Today = "2026-06-01";

std::string IssueRow(const std::string& issue) {
    return "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) VALUES (1, '" +
           issue + "', '2099-01-01 20:00:00', '01 02 03 04 05 06 07', '08');\r\n";
}

class TDataDownload : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-net-XXXXXX";
        Folder = mkdtemp(pattern);
        std::filesystem::create_directories(Folder / "work");
        CreateLotteryDatabase(Folder / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        Db.Open(Folder / "jdx.db");
        Secret = TMinisign::GenerateKey(Key);
        Server = std::make_unique<dataserver::THttpServer>(Folder / "served", "127.0.0.1", 0);
        ASSERT_TRUE(Server->Listening());
        Serving = std::thread([this] { Server->Serve(); });
        Base = "http://127.0.0.1:" + std::to_string(Server->Port()) + "/";
    }
    void TearDown() override {
        Server->Stop();
        Serving.join();
        Db.Close();
        std::filesystem::remove_all(Folder);
    }

    // A script with its signature, served under name in "latest/".
    void Publish(const std::string& name, const std::string& script, int64_t version = 1,
                 const std::string& signedName = "", const std::string& expires = "2030-01-01",
                 const TMinisignSecret* secret = nullptr) {
        const auto file = Folder / "served/latest" / name;
        WriteBytes(file, script);
        const std::string comment = "file=" + (signedName.empty() ? name : signedName) +
                                    " version=" + std::to_string(version) + " expires=" + expires;
        WriteBytes(file.string() + ".minisig",
                   TMinisign::Sign(script, secret ? *secret : Secret, comment));
    }

    TDataDownloadResult Latest() {
        TDataDownloadInput input;
        input.Command = TDataCommand::Latest;
        input.DataServer = Base;
        input.WebService = Base;
        Db.GetLotteryInfo(1, input.Lottery);
        input.Today = Today;
        input.WorkDir = Folder / "work";
        input.Home = Folder;
        input.TrustedKeys = TMinisign::FormatPublicKey(Key);
        TDataDownloadCommand command(Db,
                                     [](const std::string& url, const std::filesystem::path& f) {
                                         TDownloadOptions options;
                                         options.Proxy.Mode = TProxySetting::TMode::Direct;
                                         options.TotalTimeoutSeconds = 10;
                                         return DownloadToFile(url, f, options);
                                     });
        return command.Run(input);
    }

    int Issues() {
        return Db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 1", -1);
    }

    std::filesystem::path Folder;
    TdmLottery Db;
    TMinisignKey Key;
    TMinisignSecret Secret;
    std::unique_ptr<dataserver::THttpServer> Server;
    std::thread Serving;
    std::string Base;
};

TEST_F(TDataDownload, ASignedScriptRunsAndItsRowsAppear) {
    Publish("a.sql", IssueRow("2099001") + "\r\n" + IssueRow("2099002"));
    const TDataDownloadResult result = Latest();
    EXPECT_EQ(result.Outcome, TDataDownloadResult::TOutcome::Updated);
    EXPECT_EQ(result.Message, msg::LatestDone);
    EXPECT_EQ(result.Statements, 2);
    EXPECT_TRUE(result.Notices.empty());
    EXPECT_EQ(Issues(), 2);
    EXPECT_FALSE(std::filesystem::exists(Folder / "work/~down.sql"));
    EXPECT_FALSE(std::filesystem::exists(Folder / "work/~temp.tmp"));
}

TEST_F(TDataDownload, ScriptsThatFailVerificationRunNothing) {
    TMinisignKey otherKey;
    const TMinisignSecret other = TMinisign::GenerateKey(otherKey);
    const std::string script = IssueRow("2099001");
    struct TCase {
        const char* Label;
        std::function<void()> Publish;
        TScriptCheck Check;
    };
    const std::vector<TCase> cases = {
        {"tampered",
         [&] {
             Publish("a.sql", script);
             std::string bytes = ReadBytes(Folder / "served/latest/a.sql");
             bytes[bytes.size() / 2] ^= 1;
             WriteBytes(Folder / "served/latest/a.sql", bytes);
         },
         TScriptCheck::BadSignature},
        {"truncated",
         [&] {
             Publish("a.sql", script);
             WriteBytes(Folder / "served/latest/a.sql", script.substr(0, script.size() - 5));
         },
         TScriptCheck::BadSignature},
        {"unsigned",
         [&] {
             Publish("a.sql", script);
             std::filesystem::remove(Folder / "served/latest/a.sql.minisig");
         },
         TScriptCheck::Unsigned},
        {"wrongly keyed", [&] { Publish("a.sql", script, 1, "", "2030-01-01", &other); },
         TScriptCheck::UnknownKey},
        {"expired", [&] { Publish("a.sql", script, 1, "", "2026-05-31"); }, TScriptCheck::Expired},
        {"renamed", [&] { Publish("a.sql", script, 1, "b.sql"); }, TScriptCheck::WrongFile},
    };
    const std::string before = ReadBytes(Folder / "jdx.db");
    for (const TCase& c : cases) {
        std::filesystem::remove_all(Folder / "served");
        c.Publish();
        const TDataDownloadResult result = Latest();
        EXPECT_EQ(result.Outcome, TDataDownloadResult::TOutcome::NothingUpdated) << c.Label;
        EXPECT_EQ(result.Message, msg::LatestNothing) << c.Label;
        EXPECT_EQ(result.Refused, 1) << c.Label;
        ASSERT_EQ(result.Notices.size(), 1u) << c.Label;
        EXPECT_EQ(result.Notices[0], ScriptRefusalText(c.Check, "a.sql")) << c.Label;
        EXPECT_EQ(ReadBytes(Folder / "jdx.db"), before) << c.Label;
    }
}

TEST_F(TDataDownload, AnOlderSignedScriptCannotBeReplayed) {
    Publish("a.sql", IssueRow("2099001"), 2);
    ASSERT_EQ(Latest().Statements, 1);
    Db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
    for (int64_t version : {1, 2}) {
        Publish("a.sql", IssueRow("2099001"), version);
        const TDataDownloadResult result = Latest();
        ASSERT_EQ(result.Notices.size(), 1u);
        EXPECT_EQ(result.Notices[0], ScriptRefusalText(TScriptCheck::Replayed, "a.sql"));
        EXPECT_EQ(Issues(), 0);
    }
    Publish("a.sql", IssueRow("2099001"), 3);
    EXPECT_EQ(Latest().Statements, 1);
}

TEST_F(TDataDownload, TheSandboxAllowsOnlyWritesToTheDataTables) {
    const std::string before = ReadBytes(Folder / "jdx.db");
    for (const std::string bad :
         {"ATTACH DATABASE '/tmp/x.db' AS x;", "DROP TABLE LotteryIssue;",
          "PRAGMA writable_schema = 1;", "DELETE FROM LotteryStat;", "CREATE TABLE Evil (a);",
          "INSERT INTO LotteryIssue (LotteryID, Issue) SELECT 1, Issue FROM LotteryStat;",
          "BEGIN; DELETE FROM LotteryInfo;"}) {
        std::filesystem::remove_all(Folder / "served");
        // A good row first: a refused statement anywhere rolls the whole script back.
        Publish("a.sql", IssueRow("2099001") + bad + "\r\n");
        const TDataDownloadResult result = Latest();
        EXPECT_EQ(result.Statements, 0) << bad;
        EXPECT_EQ(result.Refused, 1) << bad;
        ASSERT_EQ(result.Notices.size(), 1u) << bad;
        EXPECT_TRUE(result.Notices[0].starts_with(ScriptSandboxRefusalText)) << result.Notices[0];
        EXPECT_EQ(ReadBytes(Folder / "jdx.db"), before) << bad;
    }
}

TEST_F(TDataDownload, EveryStatementFailingUpdatesNothing) {
    Db.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (1, '2099001')");
    Publish("a.sql", "INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (1, '2099001');\r\n"
                     "this is not sql\r\n");
    const TDataDownloadResult result = Latest();
    EXPECT_EQ(result.Statements, 0);
    EXPECT_EQ(result.Refused, 0);
    EXPECT_TRUE(result.Warning);
    EXPECT_EQ(result.Message, msg::LatestNothing);
}

TEST_F(TDataDownload, RepliesOfTheServer) {
    WriteBytes(Folder / "served/DownIssue.txt", "[i]服务器维护中");
    TDataDownloadResult result = Latest();
    EXPECT_EQ(result.Message, "[i]服务器维护中");
    EXPECT_TRUE(result.Warning);
    WriteBytes(Folder / "served/DownIssue.txt", "nothing for you");
    EXPECT_EQ(Latest().Message, msg::DataUpdateFailed);
    std::filesystem::remove(Folder / "served/DownIssue.txt");
    // Nobody listens: the network failure is reported and the database is untouched.
    const std::string before = ReadBytes(Folder / "jdx.db");
    Server->Stop();
    Serving.join();
    Server = std::make_unique<dataserver::THttpServer>(Folder / "served", "127.0.0.1", 0);
    Serving = std::thread([this] { Server->Serve(); });
    Base = "http://127.0.0.1:1/";
    result = Latest();
    EXPECT_EQ(result.Message, msg::DataUpdateFailed);
    EXPECT_EQ(ReadBytes(Folder / "jdx.db"), before);
}

TEST(DataEndpoints, ReplyAddressesAndNames) {
    const TLatestReply reply = ParseLatestReply(
        "HTTP://a.example/1.sql;http://a.example/2.sql<br>http://a.example/3.sql ");
    ASSERT_EQ(reply.Kind, TLatestReply::TKind::Addresses);
    EXPECT_EQ(reply.Addresses,
              (std::vector<std::string>{"HTTP://a.example/1.sql", "http://a.example/2.sql",
                                        "http://a.example/3.sql"}));
    EXPECT_EQ(ParseLatestReply("[i]note").Notice, "[i]note");
    EXPECT_EQ(ParseLatestReply("ftp://x").Kind, TLatestReply::TKind::Unusable);
    EXPECT_EQ(ParseLatestReply(" http://x").Kind, TLatestReply::TKind::Unusable);
    EXPECT_EQ(HistoryDataAddress("http://h/", "Lotto+6"), "http://h/data/ltc/His/Lotto_6.sql");
    EXPECT_EQ(HistoryDataAddress("http://h/", "30选7"), "http://h/data/ltc/His/30%D1%A17.sql");
    EXPECT_EQ(RuleDataAddress("http://h/"), "http://h/data/ltc/LotRule.sql");
    EXPECT_EQ(FileNameOfUrl("http://h/a/b.sql?x=1"), "b.sql");
}

TEST(DataEndpoints, ProxyServerTexts) {
    struct TCase {
        const char* Text;
        const char* Host;
        int Port;
    };
    for (const TCase& c :
         {TCase{"ftp=f:21;HTTP=Proxy.Lan:3128;https=s:443", "proxy.lan", 3128},
          TCase{"proxy.lan:8080", "proxy.lan", 8080}, TCase{"proxyhost", "proxyhost", 80}}) {
        const auto address = ParseProxyServerText(c.Text);
        ASSERT_TRUE(address) << c.Text;
        EXPECT_EQ(address->Host, c.Host);
        EXPECT_EQ(address->Port, c.Port);
    }
    EXPECT_FALSE(ParseProxyServerText("a:1"));
}

// A listener that accepts and then says nothing, or answers one canned reply and keeps the
// request line it got.
class TLoopbackPeer {
public:
    explicit TLoopbackPeer(std::string reply) : FReply(std::move(reply)) {
        FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(FSocket, 4);
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        FThread = std::thread([this] {
            pollfd waiting{FSocket, POLLIN, 0};
            if (poll(&waiting, 1, 5000) <= 0)
                return;
            const int client = accept(FSocket, nullptr, nullptr);
            char buffer[2048] = {};
            const ssize_t n = recv(client, buffer, sizeof buffer - 1, 0);
            RequestLine = std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
            RequestLine = RequestLine.substr(0, RequestLine.find("\r\n"));
            if (FReply.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // stall
            else
                send(client, FReply.data(), FReply.size(), MSG_NOSIGNAL);
            close(client);
        });
    }
    ~TLoopbackPeer() {
        FThread.join();
        close(FSocket);
    }
    int Port = 0;
    std::string RequestLine;

private:
    std::string FReply;
    int FSocket = -1;
    std::thread FThread;
};

TEST(HttpDownload, AStallingServerHitsTheTimeout) {
    TLoopbackPeer peer("");
    char pattern[] = "/tmp/jdx-net-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    TDownloadOptions options;
    options.Proxy.Mode = TProxySetting::TMode::Direct;
    options.TotalTimeoutSeconds = 1;
    const TDownloadResult result = DownloadToFile(
        "http://127.0.0.1:" + std::to_string(peer.Port) + "/x", folder / "x", options);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
    EXPECT_TRUE(std::filesystem::is_empty(folder)); // no part file left
    std::filesystem::remove_all(folder);
}

TEST(HttpDownload, TheProxyOfTheSettingsIsUsed) {
    TLoopbackPeer proxy("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    char pattern[] = "/tmp/jdx-net-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    TExtIniFile settings(folder / "jdx.ini");
    settings.WriteBool("SYSTEM", "rdbUseProxy", true);
    settings.WriteString("SYSTEM", "edtProxyIP", "127.0.0.1");
    settings.WriteString("SYSTEM", "edtProxyPort", std::to_string(proxy.Port));
    TDownloadOptions options;
    options.Proxy = ProxyFromSettings(settings);
    options.TotalTimeoutSeconds = 5;
    const TDownloadResult result =
        DownloadToFile("http://data.invalid/latest.sql", folder / "x", options);
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(ReadBytes(folder / "x"), "hello");
    EXPECT_EQ(proxy.RequestLine, "GET http://data.invalid/latest.sql HTTP/1.1");
    std::filesystem::remove_all(folder);
}

TEST(HttpDownload, CancelAbortsTheTransfer) {
    TLoopbackPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                       std::string(50000, 'x'));
    char pattern[] = "/tmp/jdx-net-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    TDownloadOptions options;
    options.Proxy.Mode = TProxySetting::TMode::Direct;
    options.Progress = [](int64_t received, int64_t) { return received == 0; };
    const TDownloadResult result = DownloadToFile(
        "http://127.0.0.1:" + std::to_string(peer.Port) + "/x", folder / "x", options);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// Files signed by the minisign tool itself: the program reads its signatures, and the tool
// reads the program's (checked by hand with `minisign -V`).
TEST(Minisign, VerifiesWhatTheMinisignToolSigned) {
    const std::filesystem::path data = std::filesystem::path(JDX_TEST_DATA_DIR) / "net";
    const std::string script = ReadBytes(data / "a.sql");
    const std::string signature = ReadBytes(data / "a.sql.minisig");
    const auto keys = TMinisign::ParsePublicKeys(ReadBytes(data / "minisign.pub"));
    ASSERT_EQ(keys.size(), 1u);
    std::string comment;
    EXPECT_EQ(TMinisign::Verify(script, signature, keys, comment), TSignatureCheck::Ok);
    EXPECT_EQ(comment, "file=a.sql version=1 expires=2030-01-01");
    EXPECT_EQ(TMinisign::Verify(script + " ", signature, keys, comment),
              TSignatureCheck::BadSignature);
    std::string changedComment = signature;
    changedComment.replace(changedComment.find("version=1"), 9, "version=9");
    EXPECT_EQ(TMinisign::Verify(script, changedComment, keys, comment),
              TSignatureCheck::BadTrustedComment);
}

} // namespace
