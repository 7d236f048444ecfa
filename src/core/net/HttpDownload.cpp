/*
 * Fetches a URL into a file through libcurl, which is opened at run time, and works out the proxy
 * to use from the settings. DownloadToFile gets the function table from Curl(), writes the body to
 * a temporary part file and renames it to the target only after complete success, so a failed or
 * cancelled download leaves an existing target as it was. TTransfer carries the file and options
 * into libcurl's C callbacks and brings the cancellation back out.
 */
#include "core/net/HttpDownload.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/TextUtil.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <unistd.h>

namespace jdx {
namespace {

constexpr const char* SysSection = "SYSTEM";
// A long, because curl_easy_setopt is variadic and reads this option as a long; an int would not
// be converted.
constexpr long MaxRedirects = 5;

// libcurl and the ~30 libraries it needs are loaded on the first download, not at every
// start of the programs: resolving them cost most of a short command's run time.
struct TCurlApi {
    // decltype takes the exact signatures from the curl header without calling the functions, so
    // no link to libcurl is needed.
    decltype(&::curl_global_init) GlobalInit = nullptr;
    decltype(&::curl_easy_init) EasyInit = nullptr;
    decltype(&::curl_easy_setopt) EasySetopt = nullptr;
    decltype(&::curl_easy_perform) EasyPerform = nullptr;
    decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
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
        // The chain stops at the first missing entry point, and LoadError then names that one. The
        // pointers after it stay null, so LoadError must be tested before the table is used.
        const bool found = Resolve(library, "curl_global_init", GlobalInit) &&
                           Resolve(library, "curl_easy_init", EasyInit) &&
                           Resolve(library, "curl_easy_setopt", EasySetopt) &&
                           Resolve(library, "curl_easy_perform", EasyPerform) &&
                           Resolve(library, "curl_easy_cleanup", EasyCleanup) &&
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

// Both pointers are borrowed from DownloadToFile and must stay valid until the transfer ends.
struct TTransfer {
    std::FILE* Out = nullptr;
    const TDownloadOptions* Options = nullptr;
    bool Cancelled = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<TTransfer*>(user);
    // Reports the bytes really written; when the disk is full the number falls short of what was
    // offered, and libcurl stops the transfer with a write error.
    return std::fwrite(data, size, count, t->Out) * size;
}

int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* t = static_cast<TTransfer*>(user);
    if (t->Options->Progress && !t->Options->Progress(received, total)) {
        t->Cancelled = true;
        // A nonzero answer makes libcurl abort. Cancelled records that the user's callback asked
        // for it, as opposed to a network failure.
        return 1;
    }
    return 0;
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

TDownloadResult DownloadToFile(const std::string& url, const std::filesystem::path& file,
                               const TDownloadOptions& options) {
    const TCurlApi& api = Curl();
    TDownloadResult result;
    if (!api.LoadError.empty()) {
        result.Error = api.LoadError;
        return result;
    }
    // The process id keeps two programs fetching the same file from writing into one part file.
    // Lying beside the target, the part can be renamed without crossing file systems.
    const std::filesystem::path part = file.string() + ".part." + std::to_string(::getpid());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(part.c_str(), "wb"),
                                                        std::fclose);
    if (!out) {
        result.Error = "cannot write " + part.string();
        return result;
    }
    std::unique_ptr<CURL, TCurlDeleter> curl(api.EasyInit());
    // libcurl keeps a pointer to this list instead of copying it, so it has to live until
    // EasyPerform returns.
    std::unique_ptr<curl_slist, TListDeleter> headers(
        api.SlistAppend(nullptr, "Accept: text/html, */*"));
    TTransfer transfer{out.get(), &options};
    char error[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    api.EasySetopt(c, CURLOPT_URL, url.c_str());
    api.EasySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this limit on redirects, a server could send the transfer on to another protocol
    // than the one asked for.
    api.EasySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.EasySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api.EasySetopt(c, CURLOPT_MAXREDIRS, MaxRedirects);
    api.EasySetopt(c, CURLOPT_CONNECTTIMEOUT, options.ConnectTimeoutSeconds);
    api.EasySetopt(c, CURLOPT_TIMEOUT, options.TotalTimeoutSeconds);
    api.EasySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api.EasySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Timeouts must not use signals, which would disturb a program with several threads.
    api.EasySetopt(c, CURLOPT_NOSIGNAL, 1L);
    // A status of 400 or above counts as failure; otherwise the server's error page would be
    // stored as if it were the data.
    api.EasySetopt(c, CURLOPT_FAILONERROR, 1L);
    api.EasySetopt(c, CURLOPT_HTTPHEADER, headers.get());
    api.EasySetopt(c, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    if (!options.Referer.empty())
        api.EasySetopt(c, CURLOPT_REFERER, options.Referer.c_str());
    api.EasySetopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    api.EasySetopt(c, CURLOPT_WRITEDATA, &transfer);
    api.EasySetopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api.EasySetopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Progress is off by default in libcurl, and OnProgress, and with it cancelling, would never
    // be called.
    api.EasySetopt(c, CURLOPT_NOPROGRESS, 0L);
    api.EasySetopt(c, CURLOPT_ERRORBUFFER, error);
    std::string proxy;
    switch (options.Proxy.Mode) {
    case TProxySetting::TMode::Explicit:
        proxy = options.Proxy.Host + ":" + std::to_string(options.Proxy.Port);
        api.EasySetopt(c, CURLOPT_PROXY, proxy.c_str());
        // An empty list overrides no_proxy from the environment, so the chosen proxy serves every
        // host.
        api.EasySetopt(c, CURLOPT_NOPROXY, "");
        break;
    case TProxySetting::TMode::Direct:
        api.EasySetopt(c, CURLOPT_PROXY, ""); // ignore the environment too
        break;
    case TProxySetting::TMode::System:
        break; // libcurl reads http_proxy, https_proxy and no_proxy
    }
    const CURLcode code = api.EasyPerform(c);
    // Buffered data may fail to reach the disk only now, after libcurl has reported success, so
    // the flush is tested before the file is closed and renamed.
    const bool written = std::fflush(out.get()) == 0 && !std::ferror(out.get());
    out.reset();
    std::error_code ec;
    if (code == CURLE_OK && written) {
        std::filesystem::rename(part, file, ec);
        result.Ok = !ec;
        if (ec)
            result.Error = ec.message();
    } else {
        result.Cancelled = transfer.Cancelled;
        // The buffer, when libcurl has filled it, says more than the general text for the code.
        result.Error = *error ? error : api.EasyStrerror(code);
    }
    // Also covers a failed rename. Reusing ec does no harm, as its message is already in
    // result.Error.
    if (!result.Ok)
        std::filesystem::remove(part, ec);
    return result;
}

} // namespace jdx
