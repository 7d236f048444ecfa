#pragma once
// HTTP GET of one address into a file or a text, through libcurl: redirects limited, https
// verified against the system's certificate store, connect, stall and overall time limits, a
// size limit, a proxy as the settings choose it, progress and cancel through a callback. The
// file is written under a temporary name of this process ("<file>.part.<pid>", which the next
// start removes when a killed run left it) and renamed into place only when the transfer
// completed, so a failed or cancelled download never leaves part of a file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace jdx {

class TExtIniFile;

struct TProxySetting {
    enum class TMode { Direct, Explicit, System } Mode = TMode::System;
    std::string Host;
    int Port = 80;
};

// "rdbUseProxy" with "edtProxyIP"/"edtProxyPort", else "rdbUseSysProxy" (the desktop's
// proxy: the http_proxy/https_proxy/no_proxy environment, which libcurl reads), else none.
TProxySetting ProxyFromSettings(const TExtIniFile& settings);

struct TProxyAddress {
    std::string Host;
    int Port = 0;
};
// A proxy server text as browsers keep it: longer than 6 characters, lower-cased; a list
// per protocol ("http=host:port;https=…") gives the http entry; host before ":", port
// after. nullopt when the text names no proxy.
std::optional<TProxyAddress> ParseProxyServerText(const std::string& text);

struct TDownloadOptions {
    TProxySetting Proxy;
    long ConnectTimeoutSeconds = 15;
    // The whole transfer, for one that moves but very slowly.
    long TotalTimeoutSeconds = 300;
    // A transfer that brings fewer than StallFloorBytesPerSecond a second over this many
    // seconds (nothing at all, or a trickle) has stalled.
    long StallSeconds = 30;
    // Larger bodies are not taken (0: no limit).
    int64_t MaxBytes = 0;
    std::string Referer;
    // Called as bytes arrive (total 0 while unknown); answering false aborts the transfer.
    std::function<bool(int64_t received, int64_t total)> Progress;
};
inline constexpr int64_t StallFloorBytesPerSecond = 100;

// Why a transfer did not complete.
enum class TDownloadFailure {
    None,
    Unreachable, // no connection, or it broke: the network or the server is not there
    NotFound,    // the server has no such file (HTTP 404, 410)
    ServerError, // any other HTTP error status
    Stalled,
    TimedOut, // the total time limit
    TooLarge,
    Cancelled,
    LocalFile, // the file could not be written here
};

struct TDownloadResult {
    bool Ok = false;
    TDownloadFailure Failure = TDownloadFailure::None;
    long HttpStatus = 0;
    std::string Error; // curl's or the server's reason, for logs and the CLI
};

// "jdx/" and the program's version.
const char* DownloadUserAgent();

TDownloadResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                               const TDownloadOptions& options);

} // namespace jdx
