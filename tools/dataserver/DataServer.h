#pragma once
// A small data server for distributors of draw data: it signs a folder of SQL scripts with a
// key and serves the folder over HTTP, with the latest-data reply the program asks for.
//
// Folder layout:
//   DIR/latest/*.sql     scripts listed in the latest-data reply, in name order
//   DIR/data/ltc/...     history ("His/<lottery>.sql") and rule ("LotRule.sql") scripts
//   DIR/DownIssue.txt    optional: a fixed latest-data reply instead of the generated list
// Every script has its signature beside it ("<name>.sql.minisig").
#include "core/net/Minisign.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace jdx::dataserver {

// Secret key file: "jdx-dataserver secret key", then base64(key id | secret key).
bool WriteSecretKey(const std::filesystem::path& file, const TMinisignSecret& secret);
bool ReadSecretKey(const std::filesystem::path& file, TMinisignSecret& secret);

// Signs every "*.sql" below folder; answers the number of files signed, -1 on a failure.
int SignFolder(const std::filesystem::path& folder, const TMinisignSecret& secret, int64_t version,
               const std::string& expires);

class THttpServer {
public:
    // Binds address:port (port 0 picks a free one); base is the address clients use, used
    // in the generated latest-data reply (empty: "http://address:port/").
    THttpServer(std::filesystem::path folder, const std::string& address, int port,
                std::string base = {});
    ~THttpServer();
    THttpServer(const THttpServer&) = delete;
    THttpServer& operator=(const THttpServer&) = delete;

    bool Listening() const { return FSocket >= 0; }
    int Port() const { return FPort; }
    // Serves requests one at a time until Stop (from another thread or a signal handler).
    void Serve();
    void Stop() { FStop = true; }

private:
    void Answer(int client);
    std::string LatestReply() const;

    std::filesystem::path FFolder;
    std::string FBase;
    int FSocket = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
};

} // namespace jdx::dataserver
