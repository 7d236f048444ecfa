// jdx-dataserver: keys, signatures and an HTTP server for a folder of draw-data scripts.
//
//   jdx-dataserver keygen KEYFILE
//   jdx-dataserver sign KEYFILE DIR --version N --expires YYYY-MM-DD
//   jdx-dataserver serve DIR [--listen ADDRESS:PORT] [--base URL]
#include "DataServer.h"

#include "core/shell/TextUtil.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {

// A signal handler receives only the signal number, so it reaches the server through this pointer,
// which stays null until the serve branch has a listening server.
jdx::dataserver::THttpServer* Running = nullptr;

// Does no more than raise the server's atomic stop flag, which is all that is needed to make Serve
// end; the normal path out of main then follows.
void StopServer(int) {
    if (Running)
        Running->Stop();
}

} // namespace

int main(int argc, char** argv) {
    using namespace jdx;
    CLI::App app{"jdx-dataserver: signs and serves draw-data scripts", "jdx-dataserver"};
    app.require_subcommand(1);
    std::string keyFile, folder, listen = "127.0.0.1:8080", base, expires;
    int64_t version = 0;

    auto* keygen = app.add_subcommand("keygen", "make a key pair; prints the public key line");
    keygen->add_option("KEYFILE", keyFile, "secret key file to write")->required();
    auto* sign = app.add_subcommand("sign", "sign every *.sql below DIR");
    sign->add_option("KEYFILE", keyFile, "secret key file")->required();
    sign->add_option("DIR", folder, "script folder (the site; the key stays outside it)")
        ->required();
    sign->add_option("--version", version, "version of this release (above the last one)")
        ->required();
    sign->add_option("--expires", expires, "last day the signatures are valid (yyyy-mm-dd)")
        ->required();
    auto* serve = app.add_subcommand("serve", "serve DIR over HTTP");
    serve->add_option("DIR", folder, "script folder")->required();
    serve->add_option("--listen", listen, "address:port to listen on");
    serve->add_option("--base", base, "address clients reach the server at");
    CLI11_PARSE(app, argc, argv);

    if (keygen->parsed()) {
        TMinisignKey publicKey;
        const TMinisignSecret secret = TMinisign::GenerateKey(publicKey);
        if (!dataserver::WriteSecretKey(keyFile, secret)) {
            std::cerr << "cannot write " << keyFile << "\n";
            return 1;
        }
        std::cout << TMinisign::FormatPublicKey(publicKey) << "\n";
        return 0;
    }
    if (sign->parsed()) {
        TMinisignSecret secret;
        if (!dataserver::ReadSecretKey(keyFile, secret)) {
            std::cerr << "not a secret key file: " << keyFile << "\n";
            return 1;
        }
        const dataserver::TSignResult result =
            dataserver::SignFolder(folder, secret, version, expires);
        if (result.Signed < 0) {
            std::cerr << result.Error << "\n";
            return 1;
        }
        std::cout << result.Signed << " scripts signed\n";
        return 0;
    }
    const size_t colon = listen.rfind(':');
    int port = 8080;
    if (colon != std::string::npos && !ParseInt(listen.substr(colon + 1), port))
        port = -1;
    dataserver::THttpServer server(folder, listen.substr(0, colon), port, base);
    if (port < 0 || port > 65535 || !server.Listening()) {
        std::cerr << "cannot listen on " << listen << "\n";
        return 1;
    }
    Running = &server;
    std::signal(SIGINT, StopServer);
    std::signal(SIGTERM, StopServer);
    std::cout << "serving " << folder << " on port " << server.Port() << "\n" << std::flush;
    server.Serve();
    return 0;
}
