// The data server tool: it serves its site and nothing else (whatever a request path
// decodes to, and never a key), serves clients side by side so a slow one holds up nobody,
// and signs only names a signature can carry.
#include "DataServer.h"

#include "core/net/HttpDownload.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace jdx;
using namespace std::chrono_literals;

namespace {

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class DataServer : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-site-XXXXXX";
        Folder = mkdtemp(pattern);
        Site = Folder / "site";
        TMinisignKey key;
        Secret = TMinisign::GenerateKey(key);
        ASSERT_TRUE(dataserver::WriteSecretKey(Folder / "jdx-data.key", Secret));
        WriteBytes(Site / "latest/a.sql", "SELECT 1;\n");
        WriteBytes(Site / "data/ltc/His/30选7.sql", "SELECT 2;\n");
    }
    void TearDown() override {
        if (Server) {
            Server->Stop();
            Serving.join();
        }
        std::filesystem::remove_all(Folder);
    }

    void Start(dataserver::TServerLimits limits = {}) {
        Server = std::make_unique<dataserver::THttpServer>(Site, "127.0.0.1", 0, "", limits);
        ASSERT_TRUE(Server->Listening());
        Serving = std::thread([this] { Server->Serve(); });
    }

    int Connect() const {
        const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Server->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return s;
    }
    // Everything the server answers to the request text, until it closes.
    std::string Ask(const std::string& request) const {
        const int s = Connect();
        send(s, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply;
        char buffer[4096];
        for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<size_t>(n));
        close(s);
        return reply;
    }
    std::string Status(const std::string& target) const {
        const std::string reply = Ask("GET " + target + " HTTP/1.0\r\n\r\n");
        return reply.substr(0, reply.find("\r\n"));
    }

    std::filesystem::path Folder, Site;
    TMinisignSecret Secret;
    std::unique_ptr<dataserver::THttpServer> Server;
    std::thread Serving;
};

TEST_F(DataServer, ServesTheSiteAndNothingElse) {
    WriteBytes(Folder / "outside.sql", "secret");
    std::filesystem::create_directory_symlink("/etc", Site / "etc");
    std::filesystem::create_symlink(Folder / "outside.sql", Site / "linked.sql");
    std::filesystem::copy_file(Folder / "jdx-data.key", Site / "data/copied.sql");
    WriteBytes(Site / ".hidden.sql", "x");
    Start();
    const std::string found = "HTTP/1.0 200 OK", missing = "HTTP/1.0 404 Not Found";
    struct TCase {
        const char* Target;
        const std::string& Status;
    };
    for (const TCase& c : {
             TCase{"/latest/a.sql", found},
             {"/data/ltc/His/30%E9%80%897.sql", found},
             {"/data/ltc/His/30%e9%80%897.sql?x=1", found},
             {"/data/ltc/His/30%D1%A17.sql", missing}, // the name's GBK bytes
             {"//etc/passwd", missing},
             {"///etc/passwd", missing},
             {"//proc/self/environ", missing},
             {"/", missing},
             {"/latest/", missing},
             {"/latest//a.sql", missing},
             {"/../jdx-data.key", missing},
             {"/%2e%2e/jdx-data.key", missing},
             {"/latest/%2E%2E/%2e%2e/jdx-data.key", missing},
             {"/..%2fjdx-data.key", missing},
             {"/latest%2F..%2F..%2Fjdx-data.key", missing},
             {"/%2Fetc%2Fpasswd", missing},
             {"/latest\\..\\..\\jdx-data.key", missing},
             {"/latest/a.sql%00.txt", missing},
             {"/latest/a.sql%", missing},
             {"/.hidden.sql", missing},
             {"/etc/passwd", missing},      // a link out of the site
             {"/linked.sql", missing},      // a link to a file outside
             {"/data/copied.sql", missing}, // a secret key, whatever its name
             {"etc/passwd", missing},
         })
        EXPECT_EQ(Status(c.Target), c.Status) << c.Target;
    EXPECT_EQ(Ask("POST /latest/a.sql HTTP/1.0\r\n\r\n").substr(0, 31),
              "HTTP/1.0 405 Method Not Allowed");
    EXPECT_TRUE(Ask("GET /latest/a.sql HTTP/1.0\r\n\r\n").ends_with("\r\n\r\nSELECT 1;\n"));
}

TEST_F(DataServer, TheLatestReplyListsEncodedAddresses) {
    WriteBytes(Site / "latest/30选7 b.sql", "SELECT 3;\n");
    Start();
    const std::string reply = Ask("GET /api/DownIssue.jsp?softid=98&LotID=23528 HTTP/1.0\r\n\r\n");
    const std::string base = "http://127.0.0.1:" + std::to_string(Server->Port()) + "/latest/";
    EXPECT_TRUE(reply.ends_with("\r\n\r\n" + base + "30%E9%80%897%20b.sql;" + base + "a.sql"))
        << reply;
}

TEST_F(DataServer, ASlowClientHoldsUpNobody) {
    dataserver::TServerLimits limits;
    // Long enough that a loaded machine still finishes the other client well within it.
    limits.RequestTime = 5s;
    limits.MaxConnections = 3;
    Start(limits);
    // A client spacing the bytes of its request: the server ends it when its time is up.
    std::atomic<bool> cutOff{false};
    std::thread trickler([&] {
        const int s = Connect();
        const std::string request = "GET /latest/a.sql HTTP/1.0\r\n\r\n";
        for (char c : request) {
            if (send(s, &c, 1, MSG_NOSIGNAL) <= 0)
                break;
            pollfd closed{s, POLLIN, 0};
            if (poll(&closed, 1, 300) > 0) {
                char b;
                cutOff = recv(s, &b, 1, 0) == 0;
                break;
            }
        }
        close(s);
    });
    const int idle = Connect(); // and one that says nothing
    std::this_thread::sleep_for(100ms);
    char pattern[] = "/tmp/jdx-site-XXXXXX";
    const std::filesystem::path download = mkdtemp(pattern);
    TDownloadOptions options;
    options.Proxy.Mode = TProxySetting::TMode::Direct;
    const auto start = std::chrono::steady_clock::now();
    const TDownloadResult result =
        DownloadToFile("http://127.0.0.1:" + std::to_string(Server->Port()) + "/latest/a.sql",
                       download / "a.sql", options);
    EXPECT_TRUE(result.Ok) << result.Error;
    // Served while the slow client still holds its place (a server of one client at a
    // time would answer only once the slow one is cut off).
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    // All places taken: a further client is told so at once.
    const int third = Connect();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Status("/latest/a.sql"), "HTTP/1.0 503 Service Unavailable");
    trickler.join();
    EXPECT_TRUE(cutOff);
    close(idle);
    close(third);
    std::filesystem::remove_all(download);
}

TEST_F(DataServer, SignsOnlyNamesASignatureCanCarry) {
    struct TCase {
        const char* Label;
        std::filesystem::path File;
        std::string Bytes;
        bool Signs;
    };
    for (const TCase& c : {
             TCase{"Chinese", Site / "data/ltc/His/15选5.sql", "x", true},
             {"blank", Site / "latest/a b.sql", "x", false},
             {"GBK bytes", Site / "latest/\xCA\xBE\xC0\xFD.sql", "x", false},
             {"a key in the site", Site / "jdx-data.key", "jdx-dataserver secret key\nAAAA\n",
              false},
         }) {
        WriteBytes(c.File, c.Bytes);
        const dataserver::TSignResult result =
            dataserver::SignFolder(Site, Secret, 1, "2099-12-31");
        EXPECT_EQ(result.Signed >= 0, c.Signs) << c.Label << ": " << result.Error;
        EXPECT_EQ(result.Error.empty(), c.Signs) << c.Label;
        if (c.Signs) {
            EXPECT_EQ(result.Signed, 3) << c.Label;
            std::ifstream signature(c.File.string() + ".minisig");
            std::string comment;
            std::getline(signature, comment);
            std::getline(signature, comment);
            std::getline(signature, comment);
            EXPECT_EQ(comment, "trusted comment: file=15选5.sql version=1 expires=2099-12-31");
        } else {
            std::filesystem::remove(c.File);
        }
    }
}

} // namespace
