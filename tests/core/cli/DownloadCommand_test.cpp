// jdx-cli download against the data server tool on loopback: in this process, and as a
// distributor runs it (keygen, sign, serve), for every shipped lottery.
#include "core/cli/CliTestSupport.h"
#include "support/LoopbackPeer.h"

#include "DataServer.h"
#include "core/commands/CommandResult.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/TextUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <thread>

namespace {

using namespace jdx;
using namespace jdx::testing;

// Runs the download command against an HTTP server that the test process itself serves on
// loopback. SetUp makes a fresh key pair, writes the public half into the home's jdx.ini and
// serves the home's "served" directory from a second thread. Publish then puts a script and its
// signature there, made with the secret half, for the command to fetch by way of the address from
// Server_.
class TDownloadCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        ASSERT_EQ(Run("lottery use 1").Status, 0);
        TMinisignKey key;
        Secret = TMinisign::GenerateKey(key);
        TExtIniFile ini(Home / "jdx.ini");
        ini.WriteString("SYSTEM", "DataPubKeys", TMinisign::FormatPublicKey(key));
        // Port 0 lets the system pick a free port, so Server_ has to ask the server for the real
        // one.
        Server = std::make_unique<dataserver::THttpServer>(Home / "served", "127.0.0.1", 0);
        ASSERT_TRUE(Server->Listening());
        Serving = std::thread([this] { Server->Serve(); });
    }
    void TearDown() override {
        // Stop has to come before join: the thread is inside Serve, and join would wait for as
        // long as it keeps serving.
        Server->Stop();
        Serving.join();
        TCliTest::TearDown();
    }
    void Publish(const std::string& script) {
        std::filesystem::create_directories(Home / "served/latest");
        WriteBytes(Home / "served/latest/a.sql", script);
        WriteBytes(Home / "served/latest/a.sql.minisig",
                   TMinisign::Sign(script, Secret, "file=a.sql version=1 expires=2099-01-01"));
    }
    std::string Server_() const {
        return "--server http://127.0.0.1:" + std::to_string(Server->Port());
    }

    TMinisignSecret Secret;
    std::unique_ptr<dataserver::THttpServer> Server;
    std::thread Serving;
};

TEST_F(TDownloadCli, RunsASignedScriptAndRefusesAChangedOne) {
    const std::string script =
        "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) VALUES "
        "(1, '2001001', '2001-01-02 20:00:00', '01 02 03 04 05 06 07', '08');\n";
    Publish(script);
    const TRun run = Run("download latest " + Server_());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "彩票期号及开奖数据更新成功，感谢使用！\n");
    EXPECT_NE(Run("draws list").Out.find("2001001\t2001-01-02\t01 02 03 04 05 06 07\t08"),
              std::string::npos);

    Publish(script);
    // Only the script is replaced, so the signature beside it still belongs to the INSERT text.
    WriteBytes(Home / "served/latest/a.sql", "DELETE FROM LotteryIssue;\n");
    const TRun tampered = Run("download latest " + Server_());
    EXPECT_EQ(tampered.Status, 1);
    EXPECT_NE(tampered.Err.find("数据脚本签名校验失败"), std::string::npos) << tampered.Err;
    // The draw of the first run is still listed, which shows that the DELETE was not carried out.
    EXPECT_NE(Run("draws list").Out.find("2001001"), std::string::npos);

    const TRun issues = Run("download issues " + Server_());
    EXPECT_EQ(issues.Out, "未搜索到当前可用的服务器，请稍候再试!!\n");
}

// What the command line prints of a message.
std::string Printed(TMsg message, const std::vector<std::string>& args = {}) {
    return ReplaceAll(MessageText(message, args), "\r\n", "\n") + "\n";
}

// `jdx-dataserver serve SITE` on a free loopback port, ended when the test ends.
class TServeProcess {
public:
    explicit TServeProcess(const std::filesystem::path& site) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        FPid = ::fork();
        if (FPid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(JDX_DATASERVER_PATH, "jdx-dataserver", "serve", site.c_str(), "--listen",
                    "127.0.0.1:0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // "serving SITE on port N"
        std::string line;
        char c = 0;
        pollfd ready{out[0], POLLIN, 0};
        while (c != '\n' && ::poll(&ready, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1)
            line += c;
        ::close(out[0]);
        const size_t port = line.rfind("port ");
        if (port != std::string::npos)
            Url = "http://127.0.0.1:" + Trim(line.substr(port + 5)) + "/";
    }
    ~TServeProcess() {
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
    }
    TServeProcess(const TServeProcess&) = delete;
    TServeProcess& operator=(const TServeProcess&) = delete;

    std::string Url; // empty when it did not start

private:
    pid_t FPid = -1;
};

class TDataServerTool : public TCliTest {
protected:
    // Runs the tool with args, answering its exit status and stdout (stderr into Errors).
    int Tool(const std::string& args, std::string* out = nullptr) {
        const auto o = Home / "tool.out", e = Home / "tool.err";
        const int rc = std::system(
            ("'" JDX_DATASERVER_PATH "' " + args + " >'" + o.string() + "' 2>'" + e.string() + "'")
                .c_str());
        if (out)
            *out = ReadBytes(o);
        Errors = ReadBytes(e);
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string Errors;
};

struct TShippedLottery {
    std::string Id, Name;
    int Count = 0; // numbers of a draw
};

std::string DrawRow(const std::string& lottery, const std::string& issue, int count) {
    std::string numbers;
    for (int n = 1; n <= count; ++n)
        numbers += (n > 1 ? " 0" : "0") + std::to_string(n);
    return "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) VALUES (" +
           lottery + ", '" + issue + "', '2001-01-02 20:00:00', '" + numbers + "', '');\n";
}

TEST_F(TDataServerTool, ADistributorsServerServesEveryShippedLottery) {
    std::vector<TShippedLottery> lotteries;
    for (const std::string& line : Split(Run("lottery list").Out, '\n')) {
        if (line.empty())
            continue;
        const std::vector<std::string> fields = Split(line, '\t');
        ASSERT_GE(fields.size(), 4u) << line;
        lotteries.push_back({fields[0], fields[1], std::stoi(fields[3])});
    }
    ASSERT_EQ(lotteries.size(), 7u);

    // As the README has it: the key outside the site, one script per lottery and a latest one.
    std::string publicKey;
    ASSERT_EQ(Tool("keygen '" + (Home / "jdx-data.key").string() + "'", &publicKey), 0) << Errors;
    TExtIniFile(Home / "jdx.ini").WriteString("SYSTEM", "DataPubKeys", Trim(publicKey));
    std::filesystem::create_directories(Home / "site/data/ltc/His");
    std::filesystem::create_directories(Home / "site/latest");
    for (const TShippedLottery& lottery : lotteries)
        WriteBytes(Home / "site/data/ltc/His" / (ReplaceAll(lottery.Name, "+", "_") + ".sql"),
                   DrawRow(lottery.Id, "2001001", lottery.Count));
    WriteBytes(Home / "site/latest/30选7-2001002.sql", DrawRow("1", "2001002", 7));
    std::string signedCount;
    ASSERT_EQ(Tool("sign '" + (Home / "jdx-data.key").string() + "' '" + (Home / "site").string() +
                       "' --version 1 --expires 2099-12-31",
                   &signedCount),
              0)
        << Errors;
    EXPECT_EQ(signedCount, "8 scripts signed\n");
    const TServeProcess server(Home / "site");
    ASSERT_FALSE(server.Url.empty());
    const std::string from = " --server " + server.Url;

    for (const TShippedLottery& lottery : lotteries) {
        ASSERT_EQ(Run("lottery use " + lottery.Id).Status, 0);
        const TRun history = Run("download history" + from);
        EXPECT_EQ(history.Status, 0) << lottery.Name << ": " << history.Err;
        EXPECT_EQ(history.Out, Printed(TMsg::DataHistoryDone)) << lottery.Name;
        EXPECT_NE(Run("draws list").Out.find("2001001\t2001-01-02\t01 02"), std::string::npos)
            << lottery.Name;
    }
    ASSERT_EQ(Run("lottery use 1").Status, 0);
    const TRun latest = Run("download latest" + from);
    EXPECT_EQ(latest.Status, 0) << latest.Err;
    EXPECT_EQ(latest.Out, Printed(TMsg::DataLatestDone));
    EXPECT_NE(Run("draws list").Out.find("2001002\t"), std::string::npos);

    const TRun rules = Run("download rules" + from); // the site has no rule script
    EXPECT_EQ(rules.Status, 1);
    EXPECT_EQ(rules.Err, Printed(TMsg::DataNotFound, {"LotRule.sql"}));
    EXPECT_EQ(rules.Out, "");
}

TEST_F(TDataServerTool, AStalledOrTricklingServerIsGivenUpWithinTheStallLimit) {
    ASSERT_EQ(Run("lottery use 1").Status, 0);
    TExtIniFile(Home / "jdx.ini").WriteInteger("SYSTEM", "DataStallSeconds", 1);
    const std::string trickle =
        "HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'x');
    for (const auto& [label, reply] :
         std::vector<std::pair<std::string, std::string>>{{"stall", ""}, {"trickle", trickle}}) {
        jdx::testing::TLoopbackPeer peer(reply, std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        const TRun run = Run("download history --server " + peer.Url("/"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << label;
        EXPECT_EQ(run.Status, 1) << label;
        EXPECT_EQ(run.Err, Printed(TMsg::DataStalled, {"30选7.sql"})) << label;
        EXPECT_TRUE(peer.RequestLine().starts_with("GET /data/ltc/His/30%E9%80%897.sql "))
            << peer.RequestLine();
    }
}

} // namespace
