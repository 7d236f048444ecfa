/*
 * Signs SQL data files with minisign keys and answers HTTP GET requests with files and a list of
 * download links. SignFolder puts a .minisig beside each .sql file, and a client fetches both
 * through THttpServer. The constructor binds the socket and settles port and base address; Serve
 * then loops in the caller's thread until FStop is set. It hands one connection at a time to
 * Answer, which reads one request, replies and leaves closing to Serve.
 */
#include "DataServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace jdx::dataserver {
namespace {

// First line of a key file. ReadSecretKey wants an exact match, so changing this text makes
// existing key files unreadable.
constexpr const char* KeyHeader = "jdx-dataserver secret key";

// Reads in binary, so the bytes signed and sent are those on disk. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a closed connection into an error return instead of a SIGPIPE that would end the process.
// On an error the rest is dropped without notice.
void SendAll(int socket, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// A status other than 200 and 404 gets the reason "Bad Request". Content-Length counts the body's
// bytes, not its characters.
void Respond(int socket, int status, const std::string& body) {
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    SendAll(socket, "HTTP/1.0 " + std::to_string(status) + " " + reason +
                        "\r\nContent-Type: text/plain\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

// A request path inside the folder, or empty when it would leave it.
std::filesystem::path Resolve(const std::filesystem::path& folder, const std::string& path) {
    if (path.empty() || path.front() != '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return {};
    return folder / path.substr(1);
}

} // namespace

bool WriteSecretKey(const std::filesystem::path& file, const TMinisignSecret& secret) {
    // The 8 bytes of the key id come first, then the 64 of the key; ReadSecretKey splits them at
    // the same place.
    std::vector<uint8_t> bytes(secret.KeyId.begin(), secret.KeyId.end());
    bytes.insert(bytes.end(), secret.SecretKey.begin(), secret.SecretKey.end());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << KeyHeader << "\n" << TMinisign::Base64(bytes.data(), bytes.size()) << "\n";
    // Closing flushes the buffer, so a late write error still shows in the stream state returned
    // below.
    out.close();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    return static_cast<bool>(out);
}

bool ReadSecretKey(const std::filesystem::path& file, TMinisignSecret& secret) {
    std::istringstream in(ReadFile(file));
    std::string header, line;
    if (!std::getline(in, header) || header != KeyHeader || !std::getline(in, line))
        return false;
    const auto bytes = TMinisign::FromBase64(line);
    // 8 + 64 bytes; the exact size keeps both copies below in range. secret is not touched before
    // all checks have passed.
    if (!bytes || bytes->size() != 72)
        return false;
    std::copy_n(bytes->begin(), 8, secret.KeyId.begin());
    std::copy_n(bytes->begin() + 8, 64, secret.SecretKey.begin());
    return true;
}

// Returns how many files were signed, or -1 when the folder cannot be opened or a signature cannot
// be written. Signatures written before a failure stay. A second run replaces them and does not
// sign them in turn, because x.sql.minisig has the extension .minisig.
int SignFolder(const std::filesystem::path& folder, const TMinisignSecret& secret, int64_t version,
               const std::string& expires) {
    int signedFiles = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".sql")
            continue;
        // Names the file without its folder, for example "file=a.sql version=5 expires=" followed
        // by the text passed in.
        const std::string comment = "file=" + entry.path().filename().string() +
                                    " version=" + std::to_string(version) + " expires=" + expires;
        std::ofstream out(entry.path().string() + ".minisig", std::ios::binary | std::ios::trunc);
        out << TMinisign::Sign(ReadFile(entry.path()), secret, comment);
        if (!out)
            return -1;
        ++signedFiles;
    }
    return ec ? -1 : signedFiles;
}

THttpServer::THttpServer(std::filesystem::path folder, const std::string& address, int port,
                         std::string base)
    : FFolder(std::move(folder)), FBase(std::move(base)) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    // Takes numeric IPv4 addresses only; a host name such as localhost ends the constructor
    // without a socket.
    if (inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr) != 1)
        return;
    FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // Set before bind, so that a restarted server can take its port again while old connections
    // are still timing out.
    setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socklen_t length = sizeof socketAddress;
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
        listen(FSocket, 16) != 0 ||
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&socketAddress), &length) != 0) {
        close(FSocket);
        FSocket = -1;
        return;
    }
    // getsockname has replaced the requested port by the bound one, so port 0 ends up as the port
    // the system chose. The default base address needs that number and is built after it.
    FPort = ntohs(socketAddress.sin_port);
    if (FBase.empty())
        FBase = "http://" + address + ":" + std::to_string(FPort) + "/";
}

THttpServer::~THttpServer() {
    if (FSocket >= 0)
        close(FSocket);
}

void THttpServer::Serve() {
    while (!FStop && FSocket >= 0) {
        pollfd waiting{FSocket, POLLIN, 0};
        // Waits at most 100 ms, so an idle loop soon looks at FStop again.
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Answer(client);
        close(client);
    }
}

std::string THttpServer::LatestReply() const {
    // When present, this file is the whole reply and the latest folder is not looked at.
    const std::filesystem::path fixed = FFolder / "DownIssue.txt";
    if (std::filesystem::is_regular_file(fixed))
        return ReadFile(fixed);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FFolder / "latest", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".sql")
            names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting keeps the reply the same from call to call.
    std::sort(names.begin(), names.end());
    std::string reply;
    // Joins full links with semicolons: a.sql and b.sql give base + "latest/a.sql;" + base +
    // "latest/b.sql". The base has to end in a slash. No files, or no latest folder, gives an
    // empty reply.
    for (const std::string& name : names)
        reply += (reply.empty() ? "" : ";") + FBase + "latest/" + name;
    return reply;
}

void THttpServer::Answer(int client) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the headers, or until 16384 bytes have come in; the
    // last block may go past that by less than 4096.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd waiting{client, POLLIN, 0};
        // A client that stays silent for 2 seconds is dropped without a reply, since others wait
        // while it is served.
        if (poll(&waiting, 1, 2000) <= 0)
            return;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // Only the request line counts, such as "GET /latest/a.sql?x=1 HTTP/1.0"; the headers are
    // ignored.
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    if (method != "GET")
        return Respond(client, 400, "");
    // Cuts off the query; without a question mark find gives npos and the whole target stays.
    const std::string path = target.substr(0, target.find('?'));
    // Tested before the file lookup, so this path gets the list even if a file of that name
    // exists.
    if (path == "/api/DownIssue.jsp")
        return Respond(client, 200, LatestReply());
    const std::filesystem::path file = Resolve(FFolder, path);
    if (file.empty() || !std::filesystem::is_regular_file(file))
        return Respond(client, 404, "");
    Respond(client, 200, ReadFile(file));
}

} // namespace jdx::dataserver
