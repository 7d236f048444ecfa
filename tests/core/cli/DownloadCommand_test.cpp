// jdx-cli download against the data server tool on loopback.
#include "core/cli/CliTestSupport.h"

#include "DataServer.h"
#include "core/shell/ExtIniFile.h"

#include <gtest/gtest.h>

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

} // namespace
