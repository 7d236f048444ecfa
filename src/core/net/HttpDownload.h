#pragma once
// HTTP GET of one address into a file or a text, through libcurl: redirects limited, https
// verified against the system's certificate store, connect and overall timeouts, a proxy
// as the settings choose it, progress and cancel through a callback. The file is written
// under a temporary name and renamed into place only when the transfer completed, so a
// failed or cancelled download never leaves part of a file.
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
    long TotalTimeoutSeconds = 300;
    std::string Referer;
    // Called as bytes arrive (total 0 while unknown); answering false aborts the transfer.
    std::function<bool(int64_t received, int64_t total)> Progress;
};

struct TDownloadResult {
    bool Ok = false;
    bool Cancelled = false;
    std::string Error; // curl's or the server's reason, for logs and the CLI
};

TDownloadResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                               const TDownloadOptions& options);

} // namespace jdx
