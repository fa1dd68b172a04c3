/*
 * Starts the server in dependency order and runs it until it is stopped. run() readies the crypto
 * library, time zone, data folder, database and password dictionary, then binds the port, and only
 * then builds the Api, whose base URL may need that port. Routes are added before serve() begins.
 * A step that reports failure is printed on stderr and ends run() with 1. stop() works alongside
 * run() through stopRequested_ and the server_ pointer guarded by serverMutex_.
 */
#include "server_app.h"

#include "api.h"
#include "clock.h"
#include "crypto.h"
#include "demo_seed.h"
#include "http_server.h"
#include "media_files.h"
#include "password_policy.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace zs {

namespace fs = std::filesystem;

namespace {

// A wildcard address can be listened on but is no use in a link, so loopback stands in for it. An
// IPv6 address needs brackets to keep its colons apart from the port's: "fe80::1" becomes
// "[fe80::1]".
std::string hostForUrl(const std::string& host) {
    if (host == "0.0.0.0") return "127.0.0.1";
    if (host == "::") return "[::1]";
    if (host.find(':') != std::string::npos) return "[" + host + "]";
    return host;
}

}  // namespace

ServerApp::ServerApp(Settings settings) : settings_(std::move(settings)) {}
ServerApp::~ServerApp() = default;

bool ServerApp::prepareDataDir() {
    std::error_code ec;
    fs::create_directories(fs::path(settings_.dataDir) / "media", ec);
    if (ec) {
        std::fprintf(stderr, "zarvel-server: cannot create %s: %s\n", settings_.dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    // The database holds password hashes: keep the folder to its owner.
    ::chmod(settings_.dataDir.c_str(), 0700);
    return true;
}

int ServerApp::run(const ServerHooks& hooks) {
    if (!crypto::init()) {
        std::fprintf(stderr, "zarvel-server: libsodium failed to start\n");
        return 1;
    }
    if (!clock::useZone(settings_.timeZone)) {
        std::fprintf(stderr, "zarvel-server: unknown time zone %s\n", settings_.timeZone.c_str());
        return 1;
    }
    if (!prepareDataDir()) return 1;

    try {
        db_ = std::make_unique<Database>((fs::path(settings_.dataDir) / "zarvel.db").string());
        db_->migrate();
        if (settings_.demo) seedDemoData(*db_, settings_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarvel-server: database: %s\n", e.what());
        return 1;
    }

    std::string error;
    if (!passwordDictionaryReady(error)) {
        std::fprintf(stderr, "zarvel-server: %s\n", error.c_str());
        return 1;
    }
    http::HttpServer::Options options;
    if (!settings_.plainHttp) {
        options.certFile = settings_.tlsCert;
        options.keyFile = settings_.tlsKey;
    }
    {
        // stop() may look at server_ from another thread while it is being set.
        std::lock_guard lock(serverMutex_);
        server_ = std::make_unique<http::HttpServer>(router_, options);
    }
    if (!server_->prepare(error)) {
        std::fprintf(stderr, "zarvel-server: %s\n", error.c_str());
        return 1;
    }
    const int port = server_->bind(settings_.listenHost, settings_.listenPort, error);
    if (port <= 0) {
        std::fprintf(stderr, "zarvel-server: cannot listen on %s:%d: %s\n",
                     settings_.listenHost.c_str(), settings_.listenPort, error.c_str());
        return 1;
    }

    const std::string scheme = settings_.plainHttp ? "http" : "https";
    // Uses the port bind() returned, not the configured one. A configured public URL is taken as
    // it is.
    const std::string base =
        !settings_.publicUrl.empty()
            ? settings_.publicUrl
            : scheme + "://" + hostForUrl(settings_.listenHost) + ":" + std::to_string(port);
    try {
        api_ = std::make_unique<Api>(*db_, base, settings_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarvel-server: database: %s\n", e.what());
        return 1;
    }
    api_->install(router_);
    const std::string media = (fs::path(settings_.dataDir) / "media").string();
    // The handler holds its own copy of the folder path, as the local string ends with run().
    router_.add(
        "GET", "/media/*",
        [media](const http::Request& req, http::Response& res) {
            serveMedia(media, req.params, res);
        },
        http::Work::Inline);
    if (hooks.extraRoutes) hooks.extraRoutes(router_);

    std::printf("listening on %s://%s:%d\n", scheme.c_str(),
                hostForUrl(settings_.listenHost).c_str(), port);
    std::fflush(stdout);
    if (hooks.listening) hooks.listening(port);
    // Catches a stop() that came during startup, when there was no accept loop to end.
    if (stopRequested_.load()) return 0;
    server_->serve();
    return 0;
}

void ServerApp::stop() {
    // Set before server_ is looked at, so a call made before the server exists is still remembered
    // for run() to see.
    stopRequested_.store(true);
    std::lock_guard lock(serverMutex_);
    // Only takes effect once the accept loop runs; the caller repeats it
    // until run() has returned.
    if (server_) server_->stop();
}

}  // namespace zs
