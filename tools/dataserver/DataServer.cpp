#include "DataServer.h"

#include "core/net/UrlPath.h"
#include "core/shell/Gbk.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

namespace jdx::dataserver {
namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

constexpr const char* KeyHeader = "jdx-dataserver secret key";
constexpr size_t MaxRequestHead = 16384;
constexpr size_t SendChunk = 64 * 1024;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int MillisecondsLeft(TClock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 60000));
}

// Waits for the socket to be ready for events until deadline; false when time is up.
bool WaitFor(int socket, short events, TClock::time_point deadline) {
    for (;;) {
        const int left = MillisecondsLeft(deadline);
        if (left <= 0)
            return false;
        pollfd waiting{socket, events, 0};
        const int ready = poll(&waiting, 1, left);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool SendAll(int socket, std::string_view bytes, TClock::time_point deadline) {
    while (!bytes.empty()) {
        if (!WaitFor(socket, POLLOUT, deadline))
            return false;
        const ssize_t n = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string Head(int status, uint64_t length) {
    const char* reason = status == 200   ? "OK"
                         : status == 404 ? "Not Found"
                         : status == 405 ? "Method Not Allowed"
                         : status == 503 ? "Service Unavailable"
                                         : "Bad Request";
    return "HTTP/1.0 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

void Respond(int socket, int status, const std::string& body, TClock::time_point deadline) {
    SendAll(socket, Head(status, body.size()) + body, deadline);
}

void SendFile(int socket, const fs::path& file, TClock::time_point deadline) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (!in || ec)
        return Respond(socket, 404, "", deadline);
    if (!SendAll(socket, Head(200, size), deadline))
        return;
    std::vector<char> buffer(SendChunk);
    for (uintmax_t left = size; left > 0;) {
        in.read(buffer.data(), static_cast<std::streamsize>(std::min<uintmax_t>(left, SendChunk)));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0 || !SendAll(socket, std::string_view(buffer.data(), got), deadline))
            return; // the file shrank or the client is gone or too slow: the close tells
        left -= got;
    }
}

// A name a trusted comment can carry: UTF-8 without blanks or control characters.
bool SignableName(const std::string& name) {
    return IsValidUtf8(name) && std::none_of(name.begin(), name.end(),
                                             [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool Inside(const fs::path& root, const fs::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

} // namespace

bool WriteSecretKey(const fs::path& file, const TMinisignSecret& secret) {
    std::vector<uint8_t> bytes(secret.KeyId.begin(), secret.KeyId.end());
    bytes.insert(bytes.end(), secret.SecretKey.begin(), secret.SecretKey.end());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << KeyHeader << "\n" << TMinisign::Base64(bytes.data(), bytes.size()) << "\n";
    out.close();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    return static_cast<bool>(out);
}

bool ReadSecretKey(const fs::path& file, TMinisignSecret& secret) {
    std::istringstream in(ReadFile(file));
    std::string header, line;
    if (!std::getline(in, header) || header != KeyHeader || !std::getline(in, line))
        return false;
    const auto bytes = TMinisign::FromBase64(line);
    if (!bytes || bytes->size() != 72)
        return false;
    std::copy_n(bytes->begin(), 8, secret.KeyId.begin());
    std::copy_n(bytes->begin() + 8, 64, secret.SecretKey.begin());
    return true;
}

bool IsSecretKeyFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string first(128, '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<size_t>(in.gcount()));
    first = first.substr(0, first.find('\n'));
    return first.starts_with(KeyHeader) || (first.starts_with("untrusted comment:") &&
                                            first.find("secret key") != std::string::npos);
}

TSignResult SignFolder(const fs::path& folder, const TMinisignSecret& secret, int64_t version,
                       const std::string& expires) {
    TSignResult result;
    std::vector<fs::path> scripts;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        if (IsSecretKeyFile(it->path())) {
            result.Error = "a secret key lies inside the site, where anybody could fetch it: " +
                           it->path().string();
            return result;
        }
        if (it->path().extension() != ".sql")
            continue;
        if (!SignableName(it->path().filename().string())) {
            result.Error = "cannot sign " + it->path().string() +
                           ": a file name must be UTF-8 without blanks or control characters";
            return result;
        }
        scripts.push_back(it->path());
    }
    if (ec) {
        result.Error = "cannot read " + folder.string() + ": " + ec.message();
        return result;
    }
    for (const fs::path& script : scripts) {
        const std::string comment = "file=" + script.filename().string() +
                                    " version=" + std::to_string(version) + " expires=" + expires;
        std::ofstream out(script.string() + ".minisig", std::ios::binary | std::ios::trunc);
        out << TMinisign::Sign(ReadFile(script), secret, comment);
        if (!out) {
            result.Error = "cannot write " + script.string() + ".minisig";
            return result;
        }
    }
    result.Signed = static_cast<int>(scripts.size());
    return result;
}

std::optional<fs::path> ResolveRequestPath(const fs::path& site, std::string_view path) {
    if (!path.starts_with('/'))
        return std::nullopt;
    path.remove_prefix(1);
    fs::path file = site;
    for (size_t start = 0;;) {
        const size_t end = path.find('/', start);
        const auto name = DecodePathSegment(path.substr(start, end - start));
        if (!name || name->front() == '.')
            return std::nullopt; // also hidden files
        file /= *name;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // A symbolic link may still lead out of the site.
    std::error_code ec, rootEc;
    const fs::path real = fs::canonical(file, ec);
    const fs::path root = fs::canonical(site, rootEc);
    if (ec || rootEc || !Inside(root, real) || !fs::is_regular_file(real, ec) ||
        IsSecretKeyFile(real))
        return std::nullopt;
    return real;
}

THttpServer::THttpServer(fs::path folder, const std::string& address, int port, std::string base,
                         TServerLimits limits)
    : FFolder(std::move(folder)), FBase(std::move(base)), FLimits(limits) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr) != 1)
        return;
    FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socklen_t length = sizeof socketAddress;
    if (bind(FSocket, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
        listen(FSocket, 64) != 0 ||
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&socketAddress), &length) != 0) {
        close(FSocket);
        FSocket = -1;
        return;
    }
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
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        {
            std::unique_lock lock(FMutex);
            if (FConnections >= FLimits.MaxConnections) {
                lock.unlock();
                // One attempt, without waiting: the accepting loop is never held up.
                const std::string busy = Head(503, 0);
                send(client, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                close(client);
                continue;
            }
            ++FConnections;
        }
        std::thread([this, client] {
            Answer(client);
            close(client);
            std::lock_guard lock(FMutex);
            --FConnections;
            FEnded.notify_all();
        }).detach();
    }
    std::unique_lock lock(FMutex);
    FEnded.wait(lock, [this] { return FConnections == 0; });
}

std::string THttpServer::LatestReply() const {
    const fs::path fixed = FFolder / "DownIssue.txt";
    if (fs::is_regular_file(fixed))
        return ReadFile(fixed);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FFolder / "latest", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".sql" && name[0] != '.')
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string reply;
    for (const std::string& name : names)
        reply += (reply.empty() ? "" : ";") + FBase + "latest/" + EncodePathSegment(name);
    return reply;
}

void THttpServer::Answer(int client) {
    // A client gets a fixed time for its whole request head, however it spaces the bytes.
    const TClock::time_point headDeadline = TClock::now() + FLimits.RequestTime;
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (request.size() > MaxRequestHead || !WaitFor(client, POLLIN, headDeadline))
            return;
        const ssize_t n = recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const TClock::time_point deadline = TClock::now() + FLimits.ResponseTime;
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    if (method != "GET")
        return Respond(client, 405, "", deadline);
    const std::string path = target.substr(0, target.find('?'));
    if (path == "/api/DownIssue.jsp")
        return Respond(client, 200, LatestReply(), deadline);
    const std::optional<fs::path> file = ResolveRequestPath(FFolder, path);
    if (!file)
        return Respond(client, 404, "", deadline);
    SendFile(client, *file, deadline);
}

} // namespace jdx::dataserver
