#pragma once
// A peer on loopback for the failure paths of transfers: it accepts one connection, keeps the
// request it got, and then sends a canned reply at once, in pieces with a gap between them (a
// trickle), or nothing at all (a stall) until the client gives up.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace jdx::testing {

class TLoopbackPeer {
public:
    explicit TLoopbackPeer(std::string reply, std::chrono::milliseconds gap = {}, size_t piece = 1)
        : FReply(std::move(reply)), FGap(gap), FPiece(piece) {
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(FSocket, 4);
        ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        FThread = std::thread([this] { Talk(); });
    }
    ~TLoopbackPeer() {
        Finish();
        ::close(FSocket);
    }
    TLoopbackPeer(const TLoopbackPeer&) = delete;
    TLoopbackPeer& operator=(const TLoopbackPeer&) = delete;

    std::string Url(const std::string& path = "/x") const {
        return "http://127.0.0.1:" + std::to_string(Port) + path;
    }
    // What the client sent, once the peer is done.
    const std::string& Request() {
        Finish();
        return FRequest;
    }
    std::string RequestLine() { return Request().substr(0, Request().find("\r\n")); }

    int Port = 0;

private:
    void Finish() {
        if (FThread.joinable())
            FThread.join();
    }
    void Talk() {
        pollfd waiting{FSocket, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) <= 0)
            return;
        const int client = ::accept(FSocket, nullptr, nullptr);
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        FRequest.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        if (FReply.empty()) {
            pollfd gone{client, POLLIN, 0}; // the client closing
            ::poll(&gone, 1, 20000);
        } else if (FGap.count() == 0) {
            ::send(client, FReply.data(), FReply.size(), MSG_NOSIGNAL);
        } else {
            for (size_t at = 0; at < FReply.size(); at += FPiece) {
                const size_t size = std::min(FPiece, FReply.size() - at);
                if (::send(client, FReply.data() + at, size, MSG_NOSIGNAL) <= 0)
                    break;
                std::this_thread::sleep_for(FGap);
            }
        }
        ::close(client);
    }

    std::string FReply;
    std::chrono::milliseconds FGap;
    size_t FPiece;
    std::string FRequest;
    int FSocket = -1;
    std::thread FThread;
};

} // namespace jdx::testing
