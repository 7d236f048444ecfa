#include "core/net/HttpDownload.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/ProgramVersion.h"
#include "core/shell/TempFiles.h"
#include "core/shell/TextUtil.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <deque>
#include <dlfcn.h>
#include <memory>

namespace jdx {
namespace {

constexpr const char* SysSection = "SYSTEM";
// A long, because curl_easy_setopt is variadic and reads this option as a long; an int would not
// be converted.
constexpr long MaxRedirects = 5;

// libcurl and the ~30 libraries it needs are loaded on the first download, not at every
// start of the programs: resolving them cost most of a short command's run time.
struct TCurlApi {
    decltype(&::curl_global_init) GlobalInit = nullptr;
    decltype(&::curl_easy_init) EasyInit = nullptr;
    decltype(&::curl_easy_setopt) EasySetopt = nullptr;
    decltype(&::curl_easy_perform) EasyPerform = nullptr;
    decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&::curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&::curl_slist_append) SlistAppend = nullptr;
    decltype(&::curl_slist_free_all) SlistFreeAll = nullptr;
    std::string LoadError; // empty when every entry point was found

    TCurlApi() {
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            LoadError = ::dlerror();
            return;
        }
        const bool found = Resolve(library, "curl_global_init", GlobalInit) &&
                           Resolve(library, "curl_easy_init", EasyInit) &&
                           Resolve(library, "curl_easy_setopt", EasySetopt) &&
                           Resolve(library, "curl_easy_perform", EasyPerform) &&
                           Resolve(library, "curl_easy_cleanup", EasyCleanup) &&
                           Resolve(library, "curl_easy_getinfo", EasyGetinfo) &&
                           Resolve(library, "curl_easy_strerror", EasyStrerror) &&
                           Resolve(library, "curl_slist_append", SlistAppend) &&
                           Resolve(library, "curl_slist_free_all", SlistFreeAll);
        if (found)
            GlobalInit(CURL_GLOBAL_DEFAULT);
        // The library stays loaded for the rest of the process, as if linked.
    }

    template <class TFunction> bool Resolve(void* library, const char* name, TFunction& function) {
        function = reinterpret_cast<TFunction>(::dlsym(library, name));
        if (!function)
            LoadError = std::string("libcurl.so.4: ") + name + " not found";
        return function != nullptr;
    }
};

const TCurlApi& Curl() {
    // Built once, on the first call, and thread-safe as a local static. A failed load is kept as
    // well: later calls see the same LoadError and do not try again.
    static const TCurlApi api;
    return api;
}

using TClock = std::chrono::steady_clock;

// Tells a stalled transfer: what had arrived when, over the last stall window.
class TStallWatch {
public:
    TStallWatch(TClock::time_point start, long seconds)
        : FWindow(std::chrono::seconds(seconds)), FFloor(StallFloorBytesPerSecond * seconds) {
        FSamples.emplace_back(start, 0);
    }

    bool Stalled(TClock::time_point now, int64_t received) {
        if (now - FSamples.back().first >= SampleGap)
            FSamples.emplace_back(now, received);
        // The oldest sample kept is the last one at or before the start of the window.
        while (FSamples.size() > 1 && FSamples[1].first <= now - FWindow)
            FSamples.pop_front();
        return FSamples.front().first <= now - FWindow &&
               received - FSamples.front().second < FFloor;
    }

private:
    static constexpr std::chrono::milliseconds SampleGap{100};
    TClock::duration FWindow;
    int64_t FFloor;
    std::deque<std::pair<TClock::time_point, int64_t>> FSamples;
};

struct TTransfer {
    TTransfer(std::FILE* out, const TDownloadOptions& options)
        : Out(out), Options(options), Start(TClock::now()), Stall(Start, options.StallSeconds) {}

    std::FILE* Out;
    const TDownloadOptions& Options;
    TClock::time_point Start;
    TStallWatch Stall;
    int64_t Written = 0;
    // Why a callback ended the transfer.
    TDownloadFailure Failure = TDownloadFailure::None;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<TTransfer*>(user);
    const size_t bytes = size * count;
    if (t->Options.MaxBytes > 0 && t->Written + static_cast<int64_t>(bytes) > t->Options.MaxBytes) {
        t->Failure = TDownloadFailure::TooLarge;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, t->Out) != bytes) {
        t->Failure = TDownloadFailure::LocalFile;
        return 0;
    }
    t->Written += static_cast<int64_t>(bytes);
    return bytes;
}

// Called while the transfer runs, at least about once a second even when nothing arrives.
int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* t = static_cast<TTransfer*>(user);
    const TClock::time_point now = TClock::now();
    if (t->Options.Progress && !t->Options.Progress(received, total))
        t->Failure = TDownloadFailure::Cancelled;
    else if (t->Options.MaxBytes > 0 && total > t->Options.MaxBytes)
        t->Failure = TDownloadFailure::TooLarge; // announced: not worth starting
    else if (now - t->Start > std::chrono::seconds(t->Options.TotalTimeoutSeconds))
        t->Failure = TDownloadFailure::TimedOut;
    else if (t->Stall.Stalled(now, received))
        t->Failure = TDownloadFailure::Stalled;
    return t->Failure == TDownloadFailure::None ? 0 : 1;
}

const char* FailureReason(TDownloadFailure failure) {
    switch (failure) {
    case TDownloadFailure::Stalled:
        return "the transfer stalled";
    case TDownloadFailure::TimedOut:
        return "the transfer took too long";
    case TDownloadFailure::TooLarge:
        return "the file is larger than allowed";
    case TDownloadFailure::Cancelled:
        return "cancelled";
    case TDownloadFailure::LocalFile:
        return "the file could not be written";
    default:
        return "";
    }
}

struct TCurlDeleter {
    void operator()(CURL* c) const { Curl().EasyCleanup(c); }
};
struct TListDeleter {
    void operator()(curl_slist* l) const { Curl().SlistFreeAll(l); }
};

} // namespace

// The explicit proxy has precedence over the system one, and with neither setting stored the
// system proxy is used.
TProxySetting ProxyFromSettings(const TExtIniFile& settings) {
    TProxySetting proxy;
    if (settings.ReadBool(SysSection, "rdbUseProxy", false)) {
        proxy.Mode = TProxySetting::TMode::Explicit;
        proxy.Host = Trim(settings.ReadString(SysSection, "edtProxyIP", ""));
        if (!ParseInt(Trim(settings.ReadString(SysSection, "edtProxyPort", "80")), proxy.Port))
            proxy.Port = 80;
        // An explicit proxy without a host means a direct connection, not a return to the system
        // proxy.
        if (proxy.Host.empty())
            proxy.Mode = TProxySetting::TMode::Direct;
    } else {
        proxy.Mode = settings.ReadBool(SysSection, "rdbUseSysProxy", true)
                         ? TProxySetting::TMode::System
                         : TProxySetting::TMode::Direct;
    }
    return proxy;
}

std::optional<TProxyAddress> ParseProxyServerText(const std::string& text) {
    if (text.size() <= 6)
        return std::nullopt;
    std::string server = text;
    std::transform(server.begin(), server.end(), server.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Picks the http entry of a per-protocol list: "ftp=a:21;http=b:8080;https=c:443" is cut to
    // "b:8080", giving host b and port 8080. "https=" does not match, as the "s" comes before the
    // "=". Without an "http=" entry the whole text is read as host and port.
    const size_t http = server.find("http=");
    if (http != std::string::npos) {
        server = server.substr(http + 5);
        server = server.substr(0, server.find(';'));
    }
    const size_t colon = server.find(':');
    TProxyAddress address;
    address.Host = Trim(server.substr(0, colon));
    // A missing or unreadable port becomes 80.
    if (colon == std::string::npos || !ParseInt(Trim(server.substr(colon + 1)), address.Port))
        address.Port = 80;
    if (address.Host.empty())
        return std::nullopt;
    return address;
}

const char* DownloadUserAgent() {
    static const std::string agent = "jdx/" + std::string(ProgramVersion());
    return agent.c_str();
}

TDownloadResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                               const TDownloadOptions& options) {
    const TCurlApi& api = Curl();
    TDownloadResult result;
    if (!api.LoadError.empty()) {
        result.Failure = TDownloadFailure::Unreachable;
        result.Error = api.LoadError;
        return result;
    }
    const std::filesystem::path part = OwnedTempPath(file, "part");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(part.c_str(), "wb"),
                                                        std::fclose);
    if (!out) {
        result.Failure = TDownloadFailure::LocalFile;
        result.Error = "cannot write " + part.string();
        return result;
    }
    std::unique_ptr<CURL, TCurlDeleter> curl(api.EasyInit());
    std::unique_ptr<curl_slist, TListDeleter> headers(
        api.SlistAppend(nullptr, "Accept: text/html, */*"));
    TTransfer transfer(out.get(), options);
    char error[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    api.EasySetopt(c, CURLOPT_URL, url.c_str());
    api.EasySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api.EasySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.EasySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api.EasySetopt(c, CURLOPT_MAXREDIRS, MaxRedirects);
    api.EasySetopt(c, CURLOPT_CONNECTTIMEOUT, options.ConnectTimeoutSeconds);
    api.EasySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.EasySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    api.EasySetopt(c, CURLOPT_NOSIGNAL, 1L);
    api.EasySetopt(c, CURLOPT_FAILONERROR, 1L);
    api.EasySetopt(c, CURLOPT_HTTPHEADER, headers.get());
    api.EasySetopt(c, CURLOPT_USERAGENT, DownloadUserAgent());
    if (!options.Referer.empty())
        api.EasySetopt(c, CURLOPT_REFERER, options.Referer.c_str());
    api.EasySetopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    api.EasySetopt(c, CURLOPT_WRITEDATA, &transfer);
    api.EasySetopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.EasySetopt(c, CURLOPT_XFERINFODATA, &transfer);
    api.EasySetopt(c, CURLOPT_NOPROGRESS, 0L);
    api.EasySetopt(c, CURLOPT_ERRORBUFFER, error);
    std::string proxy;
    switch (options.Proxy.Mode) {
    case TProxySetting::TMode::Explicit:
        proxy = options.Proxy.Host + ":" + std::to_string(options.Proxy.Port);
        api.EasySetopt(c, CURLOPT_PROXY, proxy.c_str());
        api.EasySetopt(c, CURLOPT_NOPROXY, "");
        break;
    case TProxySetting::TMode::Direct:
        api.EasySetopt(c, CURLOPT_PROXY, ""); // ignore the environment too
        break;
    case TProxySetting::TMode::System:
        break; // libcurl reads http_proxy, https_proxy and no_proxy
    }
    const CURLcode code = api.EasyPerform(c);
    api.EasyGetinfo(c, CURLINFO_RESPONSE_CODE, &result.HttpStatus);
    const bool written = std::fflush(out.get()) == 0 && !std::ferror(out.get());
    out.reset();
    std::error_code ec;
    if (code == CURLE_OK && written) {
        std::filesystem::rename(part, file, ec);
        result.Ok = !ec;
        if (ec) {
            result.Failure = TDownloadFailure::LocalFile;
            result.Error = ec.message();
        }
    } else {
        if (transfer.Failure != TDownloadFailure::None)
            result.Failure = transfer.Failure;
        else if (code == CURLE_OK || code == CURLE_WRITE_ERROR)
            result.Failure = TDownloadFailure::LocalFile;
        else if (code == CURLE_HTTP_RETURNED_ERROR)
            result.Failure = result.HttpStatus == 404 || result.HttpStatus == 410
                                 ? TDownloadFailure::NotFound
                                 : TDownloadFailure::ServerError;
        else
            result.Failure = TDownloadFailure::Unreachable;
        const char* reason = FailureReason(result.Failure);
        result.Error = *reason ? reason : *error ? error : api.EasyStrerror(code);
    }
    if (!result.Ok)
        std::filesystem::remove(part, ec);
    return result;
}

} // namespace jdx
