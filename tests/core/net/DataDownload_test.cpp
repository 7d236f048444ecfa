// The data commands against a data server of our own on loopback: only scripts signed by a
// trusted key, for the file fetched, unexpired and newer than what already ran, run; the
// sandbox lets them touch the lottery data tables only.
#include "DataServer.h"

#include "core/commands/CommandResult.h"
#include "core/commands/DataDownloadCommand.h"
#include "core/lottery/Session.h"
#include "core/lottery/dmLottery.h"
#include "core/net/DataEndpoints.h"
#include "core/net/DataScript.h"
#include "core/net/HttpDownload.h"
#include "core/net/UrlPath.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/TextUtil.h"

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

// Binary mode keeps line ends as they are, which signatures and byte comparisons depend on. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A fixed day handed to the command in place of the clock, so expiry dates can be chosen around
// it: 2026-05-31 is one day past, 2030-01-01 still ahead.
constexpr const char* Today = "2026-06-01";

// The issue is pasted into the statement without escaping, so it must not contain a quote.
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
        // Returns the secret half and fills Key with the public half, which Latest later passes on
        // as the trusted key.
        Secret = TMinisign::GenerateKey(Key);
        // Port 0 lets the system pick a free one, so parallel runs do not clash. The address in
        // Base can therefore be built only once the server is listening.
        Server = std::make_unique<dataserver::THttpServer>(Folder / "served", "127.0.0.1", 0);
        ASSERT_TRUE(Server->Listening());
        // Serve blocks until it is stopped, so it needs a thread of its own.
        Serving = std::thread([this] { Server->Serve(); });
        Base = "http://127.0.0.1:" + std::to_string(Server->Port()) + "/";
    }
    void TearDown() override {
        // Stop has to come before join, which waits for Serve to return. The thread must be joined
        // before the fixture goes away, since destroying a running std::thread ends the process.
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
        // The signed comment ties the script to a file name, a version and a last day, for example
        // "file=a.sql version=1 expires=2030-01-01". Passing another signedName yields a valid
        // signature that belongs to a different file.
        const std::string comment = "file=" + (signedName.empty() ? name : signedName) +
                                    " version=" + std::to_string(version) + " expires=" + expires;
        // The signature goes next to the script with ".minisig" appended. Another secret can be
        // given to sign with a key that is not trusted.
        WriteBytes(file.string() + ".minisig",
                   TMinisign::Sign(script, secret ? *secret : Secret, comment));
    }

    TDataDownloadResult Latest(TDataCommand command = TDataCommand::Latest) {
        TDataDownloadInput input;
        input.Command = command;
        input.DataServer = Base;
        input.WebService = Base;
        Db.GetLotteryInfo(1, input.Lottery);
        input.Today = Today;
        input.WorkDir = Folder / "work";
        input.Home = Folder;
        input.TrustedKeys = TMinisign::FormatPublicKey(Key);
        input.Limits = Limits;
        TDataDownloadCommand run(
            Db, [this](const std::string& url, const std::filesystem::path& f, int64_t maxBytes) {
                Fetched.push_back(FileNameOfUrl(url));
                TDownloadOptions options;
                options.Proxy.Mode = TProxySetting::TMode::Direct;
                options.TotalTimeoutSeconds = 10;
                options.MaxBytes = maxBytes;
                options.Progress = [this](int64_t, int64_t) { return !CancelAt(Fetched.back()); };
                return DownloadToFile(url, f, options);
            });
        return run.Run(input);
    }

    // A failed query gives -1, which cannot be mistaken for an empty table.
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
    TDataLimits Limits;
    std::vector<std::string> Fetched; // the names asked for, in order
    // The user presses "取消" while this file comes.
    std::function<bool(const std::string& name)> CancelAt = [](const std::string&) {
        return false;
    };
};

TEST_F(TDataDownload, ASignedScriptRunsAndItsRowsAppear) {
    Publish("a.sql", IssueRow("2099001") + "\r\n" + IssueRow("2099002"));
    const TDataDownloadResult result = Latest();
    EXPECT_EQ(result.Outcome, TDataDownloadResult::TOutcome::Updated);
    EXPECT_EQ(result.Message, MessageText(TMsg::DataLatestDone));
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
        EXPECT_EQ(result.Message, MessageText(TMsg::DataLatestNothing)) << c.Label;
        EXPECT_EQ(result.Refused, 1) << c.Label;
        ASSERT_EQ(result.Notices.size(), 1u) << c.Label;
        EXPECT_EQ(result.Notices[0], ScriptRefusalText(c.Check, "a.sql")) << c.Label;
        EXPECT_EQ(ReadBytes(Folder / "jdx.db"), before) << c.Label;
    }
}

TEST_F(TDataDownload, AnOlderSignedScriptCannotBeReplayed) {
    Publish("a.sql", IssueRow("2099001"), 2);
    ASSERT_EQ(Latest().Statements, 1);
    // Removes the row written by version 2. If an old script ran again, its insert would succeed
    // and show up in the count.
    Db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
    // Version 1 is older and version 2 is the one that already ran: both are refused, so a script
    // has to carry a strictly higher version.
    for (int64_t version : {1, 2}) {
        Publish("a.sql", IssueRow("2099001"), version);
        const TDataDownloadResult result = Latest();
        ASSERT_EQ(result.Notices.size(), 1u);
        EXPECT_EQ(result.Notices[0], ScriptRefusalText(TScriptCheck::Replayed, "a.sql"));
        EXPECT_EQ(Issues(), 0);
    }
    // Version 3 is above the last one run and is accepted, even with the same content.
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
        // Zero although the good row came first, because its insert is undone with the rest.
        EXPECT_EQ(result.Statements, 0) << bad;
        EXPECT_EQ(result.Refused, 1) << bad;
        ASSERT_EQ(result.Notices.size(), 1u) << bad;
        // Only the start of the notice is fixed, so only that is compared.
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
    EXPECT_EQ(result.Message, MessageText(TMsg::DataLatestNothing));
}

TEST_F(TDataDownload, RepliesOfTheServer) {
    WriteBytes(Folder / "served/DownIssue.txt", "[i]服务器维护中");
    TDataDownloadResult result = Latest();
    EXPECT_EQ(result.Message, "[i]服务器维护中");
    EXPECT_TRUE(result.Warning);
    WriteBytes(Folder / "served/DownIssue.txt", "nothing for you");
    EXPECT_EQ(Latest().Message, MessageText(TMsg::DataUpdateFailed));
    std::filesystem::remove(Folder / "served/DownIssue.txt");
    // Nobody listens: the network failure is reported and the database is untouched.
    const std::string before = ReadBytes(Folder / "jdx.db");
    Server->Stop();
    Serving.join();
    Server = std::make_unique<dataserver::THttpServer>(Folder / "served", "127.0.0.1", 0);
    Serving = std::thread([this] { Server->Serve(); });
    Base = "http://127.0.0.1:1/";
    result = Latest();
    EXPECT_EQ(result.Message, MessageText(TMsg::DataUpdateFailed));
    EXPECT_EQ(ReadBytes(Folder / "jdx.db"), before);
}

TEST_F(TDataDownload, NamesOnTheWireAreDecodedBeforeTheSignatureIsChecked) {
    // A script with a Chinese name, served as its UTF-8 name on disk and listed encoded.
    Publish("30选7-2099001.sql", IssueRow("2099001"));
    const TDataDownloadResult result = Latest();
    EXPECT_EQ(result.Statements, 1) << (result.Notices.empty() ? "" : result.Notices[0]);
    EXPECT_EQ(Fetched, (std::vector<std::string>{"DownIssue.jsp", "30选7-2099001.sql",
                                                 "30选7-2099001.sql.minisig"}));
}

TEST_F(TDataDownload, WhatAServerSendsIsBounded) {
    Limits.ScriptBytes = 2048;
    Limits.ReplyBytes = 512;
    struct TCase {
        const char* Label;
        std::function<void()> Publish;
        std::string Message; // of the command, or else of its one notice
        std::string Notice;
    };
    std::string manyAddresses;
    for (size_t i = 0; i <= MaxLatestAddresses; ++i)
        manyAddresses += "http://127.0.0.1:1/" + std::to_string(i) + ".sql;";
    const std::vector<TCase> cases = {
        {"script", [&] { Publish("a.sql", IssueRow("2099001") + std::string(2048, ' ')); },
         MessageText(TMsg::DataLatestNothing), MessageText(TMsg::DataTooLarge, {"a.sql", "2"})},
        {"signature",
         [&] {
             Publish("a.sql", IssueRow("2099001"));
             WriteBytes(Folder / "served/latest/a.sql.minisig", std::string(513, 'x'));
         },
         MessageText(TMsg::DataLatestNothing),
         MessageText(TMsg::DataTooLarge, {"a.sql.minisig", "0"})},
        {"reply",
         [&] { WriteBytes(Folder / "served/DownIssue.txt", "http://" + std::string(600, 'a')); },
         MessageText(TMsg::DataTooLarge, {"DownIssue.jsp", "0"}), ""},
        {"addresses",
         [&] {
             Limits.ReplyBytes = 16 * 1024;
             WriteBytes(Folder / "served/DownIssue.txt", manyAddresses);
         },
         MessageText(TMsg::DataTooManyAddresses, {std::to_string(MaxLatestAddresses)}), ""},
    };
    for (const TCase& c : cases) {
        std::filesystem::remove_all(Folder / "served");
        Fetched.clear();
        c.Publish();
        const TDataDownloadResult result = Latest();
        EXPECT_EQ(result.Message, c.Message) << c.Label;
        EXPECT_TRUE(result.Warning) << c.Label;
        EXPECT_EQ(result.Notices, c.Notice.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.Notice})
            << c.Label;
        EXPECT_EQ(Issues(), 0) << c.Label;
    }
    EXPECT_EQ(Fetched, std::vector<std::string>{"DownIssue.jsp"}); // no address was tried
}

TEST_F(TDataDownload, AScriptPastItsTimeLimitRollsBack) {
    Limits.ScriptSeconds = 1;
    // A query without end, in constant memory.
    Publish("a.sql", IssueRow("2099001") +
                         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                         "SELECT x FROM n WHERE x < 0;\r\n");
    const auto start = std::chrono::steady_clock::now();
    const TDataDownloadResult result = Latest();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(result.Notices,
              std::vector<std::string>{MessageText(TMsg::DataScriptTimedOut, {"a.sql", "1"})});
    EXPECT_EQ(result.Refused, 1);
    EXPECT_EQ(Issues(), 0);
    Publish("a.sql", IssueRow("2099001"), 2); // the version did not count as run
    EXPECT_EQ(Latest().Statements, 1);
}

TEST_F(TDataDownload, ACancelEndsTheCommandAndSaysSo) {
    Publish("a.sql", IssueRow("2099001"));
    Publish("b.sql", IssueRow("2099002"));
    for (const char* at : {"DownIssue.jsp", "b.sql", "b.sql.minisig"}) {
        Db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        Db.ExecSQL("DELETE FROM DataScriptVersion");
        CancelAt = [at](const std::string& name) { return name == at; };
        const TDataDownloadResult result = Latest();
        EXPECT_EQ(result.Outcome, TDataDownloadResult::TOutcome::Cancelled) << at;
        EXPECT_EQ(result.Message, MessageText(TMsg::DataCancelled)) << at;
        EXPECT_FALSE(result.Warning);
        EXPECT_TRUE(result.Notices.empty()) << at;
        // What ran before the cancel stays, in its own transaction.
        EXPECT_EQ(Issues(), std::string(at) == "DownIssue.jsp" ? 0 : 1) << at;
        EXPECT_EQ(result.RefreshIssues, Issues() > 0) << at;
        EXPECT_EQ(Fetched.back(), at); // nothing was fetched after it
    }
}

TEST_F(TDataDownload, AFileTheServerDoesNotHaveIsNamed) {
    const TDataDownloadResult result = Latest(TDataCommand::History);
    EXPECT_EQ(result.Outcome, TDataDownloadResult::TOutcome::DownloadFailed);
    EXPECT_EQ(result.Notices,
              std::vector<std::string>{MessageText(TMsg::DataNotFound, {"30选7.sql"})});
    EXPECT_TRUE(result.Message.empty());
}

TEST(UrlPath, NamesOnTheWire) {
    for (const auto& [name, segment] : std::vector<std::pair<std::string, std::string>>{
             {"30选7.sql", "30%E9%80%897.sql"},
             {"30选7示例(随机数据).sql",
              "30%E9%80%897%E7%A4%BA%E4%BE%8B%28%E9%9A%8F%E6%9C%BA%E6%95%B0"
              "%E6%8D%AE%29.sql"},
             {"a b;c.sql", "a%20b%3Bc.sql"},
             {"Lotto_6-x~.sql", "Lotto_6-x~.sql"}}) {
        EXPECT_EQ(EncodePathSegment(name), segment);
        EXPECT_EQ(DecodePathSegment(segment), name);
    }
    EXPECT_EQ(DecodePathSegment("30%e9%80%897.sql"), "30选7.sql");
    for (const char* bad : {"", ".", "..", "%2e%2E", "a%2Fb", "a%2fb", "a%5Cb", "a\\b", "a%00b",
                            "%", "a%4", "a%zz", "a%%41"})
        EXPECT_FALSE(DecodePathSegment(bad)) << bad;
    EXPECT_EQ(HistoryDataAddress("http://h/", "30选7"), "http://h/data/ltc/His/30%E9%80%897.sql");
    EXPECT_EQ(FileNameOfUrl("http://h/a/30%E9%80%897.sql?x=1#y"), "30选7.sql");
    EXPECT_EQ(FileNameOfUrl("http://h/a/b.sql"), "b.sql");
    EXPECT_EQ(FileNameOfUrl("http://h/a/..%2Fb.sql"), "");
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
    EXPECT_EQ(RuleDataAddress("http://h/"), "http://h/data/ltc/LotRule.sql");
}

TEST(DataEndpoints, ProxyServerTexts) {
    struct TCase {
        const char* Text;
        const char* Host;
        int Port;
    };
    // From a list by protocol only the http entry is taken, and its host is turned to lower case.
    // A text without a port gets 80.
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
    // Verify hands back the signed comment, from which name, version and expiry can be read.
    EXPECT_EQ(comment, "file=a.sql version=1 expires=2030-01-01");
    // One added blank is enough to break the signature over the script.
    EXPECT_EQ(TMinisign::Verify(script + " ", signature, keys, comment),
              TSignatureCheck::BadSignature);
    std::string changedComment = signature;
    // The script and its own signature stay intact here. The comment is covered by a second
    // signature, so raising the version from 1 to 9 is noticed and gets a result of its own.
    changedComment.replace(changedComment.find("version=1"), 9, "version=9");
    EXPECT_EQ(TMinisign::Verify(script, changedComment, keys, comment),
              TSignatureCheck::BadTrustedComment);
}

TEST(Minisign, MalformedSignaturesAreRefused) {
    const std::filesystem::path data = std::filesystem::path(JDX_TEST_DATA_DIR) / "net";
    const std::string script = ReadBytes(data / "a.sql");
    const std::string good = ReadBytes(data / "a.sql.minisig");
    const auto keys = TMinisign::ParsePublicKeys(ReadBytes(data / "minisign.pub"));
    std::vector<std::string> lines = Split(good, '\n');
    lines.resize(4);
    const auto with = [&](size_t line, const std::string& text) {
        std::vector<std::string> changed = lines;
        changed[line] = text;
        return Join(changed, "\n");
    };
    for (const std::string& signature :
         {std::string(), std::string("\n\n\n\n"), with(1, ""), with(3, ""), with(1, "!!!!"),
          with(1, lines[1].substr(0, 20)), with(2, "trusted comment:"), with(0, "comment: x"),
          lines[0] + "\n" + lines[1]}) {
        std::string comment;
        EXPECT_NE(TMinisign::Verify(script, signature, keys, comment), TSignatureCheck::Ok)
            << signature;
        EXPECT_TRUE(comment.empty());
    }
    for (const char* key : {"", ";", " ; ", "RWQ", "!!!!"})
        EXPECT_TRUE(TMinisign::ParsePublicKeys(key).empty()) << key;
}

} // namespace
