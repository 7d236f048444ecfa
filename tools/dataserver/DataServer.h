#pragma once
// A small data server for distributors of draw data: it signs a folder of SQL scripts with a
// key and serves the folder over HTTP, with the latest-data reply the program asks for.
//
// Folder layout (the site):
//   DIR/latest/*.sql     scripts listed in the latest-data reply, in name order
//   DIR/data/ltc/...     history ("His/<lottery>.sql") and rule ("LotRule.sql") scripts
//   DIR/DownIssue.txt    optional: a fixed latest-data reply instead of the generated list
// Every script has its signature beside it ("<name>.sql.minisig"). File names are UTF-8;
// request paths are percent-decoded (core/net/UrlPath.h) and resolved inside the site only:
// no absolute paths, empty segments, "." or ".." segments, hidden files, backslashes or NUL
// bytes, no symbolic link leading out, and never a secret key file.
#include "core/net/Minisign.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace jdx::dataserver {

// Secret key file: "jdx-dataserver secret key", then base64(key id | secret key).
bool WriteSecretKey(const std::filesystem::path& file, const TMinisignSecret& secret);
bool ReadSecretKey(const std::filesystem::path& file, TMinisignSecret& secret);
// A secret key of this tool or of the minisign tool, by its first line.
bool IsSecretKeyFile(const std::filesystem::path& file);

struct TSignResult {
    int Signed = -1; // -1: failed
    std::string Error;
};
// Signs every "*.sql" below folder. A name the signature cannot carry (a blank or a control
// character in it) fails the whole run, as does a secret key inside the folder.
TSignResult SignFolder(const std::filesystem::path& folder, const TMinisignSecret& secret,
                       int64_t version, const std::string& expires);

// The file a request path stands for inside the site; nullopt when it would leave the site
// or is no plain path of files there (the latest-data reply is answered before this).
std::optional<std::filesystem::path> ResolveRequestPath(const std::filesystem::path& site,
                                                        std::string_view path);

struct TServerLimits {
    int MaxConnections = 32;                      // more at once are answered 503
    std::chrono::milliseconds RequestTime{10000}; // for the whole request head
    std::chrono::milliseconds ResponseTime{120000};
};

class THttpServer {
public:
    // Binds address:port (port 0 picks a free one); base is the address clients use, used
    // in the generated latest-data reply (empty: "http://address:port/").
    THttpServer(std::filesystem::path folder, const std::string& address, int port,
                std::string base = {}, TServerLimits limits = {});
    ~THttpServer();
    THttpServer(const THttpServer&) = delete;
    THttpServer& operator=(const THttpServer&) = delete;

    bool Listening() const { return FSocket >= 0; }
    int Port() const { return FPort; }
    // Serves until Stop (from another thread or a signal handler), each connection on a
    // thread of its own; returns when the last one has ended.
    void Serve();
    void Stop() { FStop = true; }

private:
    void Answer(int client);
    std::string LatestReply() const;

    std::filesystem::path FFolder;
    std::string FBase;
    TServerLimits FLimits;
    int FSocket = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::mutex FMutex;
    std::condition_variable FEnded;
    int FConnections = 0;
};

} // namespace jdx::dataserver
