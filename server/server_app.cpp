/*
 * Runs one zarvel server from start to finish: it starts libsodium, sets the time zone, prepares
 * the data folder, opens the database, binds an HTTP or HTTPS listener and serves until told to
 * stop. run() takes these steps in a fixed order; a failing step prints its reason to stderr and
 * ends with exit code 1. stop() may come from another thread, so the two share server_ under
 * serverMutex_, and an atomic flag remembers a stop that came early.
 */
#include "server_app.h"

#include "api.h"
#include "clock.h"
#include "crypto.h"
#include "demo_seed.h"

#include <httplib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace zs {

namespace fs = std::filesystem;
namespace msg = http::msg;

namespace {

// A connection keeps its worker while it is open, so this also limits how many are served at once.
constexpr int kWorkerThreads = 16;

// Codes without a case of their own go by range: 503 gives kServer, 418 gives kMalformed.
const char* fallbackMessage(int status) {
    switch (status) {
        case 400:
            return msg::kMalformed;
        case 401:
            return msg::kUnauthorized;
        case 403:
            return msg::kForbidden;
        case 404:
            return msg::kNotFound;
        case 405:
            return "الطريقة غير مسموحة لهذا المسار";
        case 413:
            return msg::kTooLarge;
        case 422:
            return msg::kInvalid;
        default:
            return status >= 500 ? msg::kServer : msg::kMalformed;
    }
}

// Wildcard addresses are for binding, not connecting, so they become loopback. A bare IPv6 address
// gets brackets to keep its colons apart from the port: fe80::1 becomes [fe80::1].
std::string hostForUrl(const std::string& host) {
    if (host == "0.0.0.0") return "127.0.0.1";
    if (host == "::") return "[::1]";
    if (host.find(':') != std::string::npos) return "[" + host + "]";
    return host;
}

}  // namespace

ServerApp::ServerApp(Settings settings) : settings_(std::move(settings)) {}
// Defined here because the header only forward-declares the types held by unique_ptr. Members go
// in reverse order, so api_ is destroyed before the database it was given.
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

    std::unique_ptr<httplib::Server> created;
    if (settings_.plainHttp) {
        created = std::make_unique<httplib::Server>();
    } else {
        auto tls = std::make_unique<httplib::SSLServer>(settings_.tlsCert.c_str(),
                                                        settings_.tlsKey.c_str());
        if (!tls->is_valid()) {
            std::fprintf(stderr, "zarvel-server: cannot load the TLS certificate or key\n");
            return 1;
        }
        created = std::move(tls);
    }
    {
        // Only the hand-over needs the lock: stop() may be looking at server_ right now, and
        // nothing replaces the pointer afterwards.
        std::lock_guard lock(serverMutex_);
        server_ = std::move(created);
    }
    httplib::Server& svr = *server_;
    svr.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    svr.set_payload_max_length(http::kMaxBodyBytes);
    // Short keep-alive: an idle connection holds a worker, and shutdown waits for it.
    svr.set_keep_alive_timeout(2);
    // Replies go out in more than one write; without this, small replies wait for delayed ACKs.
    svr.set_tcp_nodelay(true);
    svr.set_read_timeout(15, 0);
    svr.set_write_timeout(15, 0);
    svr.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // An oversized body is a bad request to the client.
        if (res.status == 413) {
            http::sendError(res, 400, msg::kTooLarge);
            return;
        }
        // A reply that already has a body keeps it; only bare error codes get a standard message.
        if (res.body.empty()) http::sendError(res, res.status, fallbackMessage(res.status));
    });
    svr.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                 std::exception_ptr) { http::sendError(res, 500, msg::kServer); });
    if (!svr.set_mount_point("/media", (fs::path(settings_.dataDir) / "media").string(),
                             {{"Cache-Control", "public, max-age=3600"}})) {
        std::fprintf(stderr, "zarvel-server: cannot serve the media folder\n");
        return 1;
    }

    int port = settings_.listenPort;
    // Port 0 lets the system choose a free port, and the chosen number replaces it in the local
    // variable. Both kinds of bind failure end up as 0, so one check below covers them.
    if (port == 0) {
        port = svr.bind_to_any_port(settings_.listenHost);
        if (port < 0) port = 0;
    } else if (!svr.bind_to_port(settings_.listenHost, port)) {
        port = 0;
    }
    if (port <= 0) {
        std::fprintf(stderr, "zarvel-server: cannot listen on %s:%d\n",
                     settings_.listenHost.c_str(), settings_.listenPort);
        return 1;
    }

    const std::string scheme = settings_.plainHttp ? "http" : "https";
    const std::string base =
        !settings_.publicUrl.empty()
            ? settings_.publicUrl
            : scheme + "://" + hostForUrl(settings_.listenHost) + ":" + std::to_string(port);
    try {
        // Built only after binding, because without a public URL the base contains the real port.
        api_ = std::make_unique<Api>(*db_, base, settings_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarvel-server: database: %s\n", e.what());
        return 1;
    }
    api_->install(svr);
    if (hooks.extraRoutes) hooks.extraRoutes(svr);

    std::printf("listening on %s://%s:%d\n", scheme.c_str(),
                hostForUrl(settings_.listenHost).c_str(), port);
    // Output to a pipe is block-buffered, so without the flush a parent process waiting for this
    // line might not see it.
    std::fflush(stdout);
    if (hooks.listening) hooks.listening(port);
    // Catches a stop() made before the accept loop exists, which server_->stop() alone would lose.
    if (stopRequested_.load()) return 0;
    const bool ok = svr.listen_after_bind();
    return ok || !svr.is_running() ? 0 : 1;
}

void ServerApp::stop() {
    // Set before taking the lock, so the request is remembered even when server_ is still empty.
    stopRequested_.store(true);
    std::lock_guard lock(serverMutex_);
    // Only takes effect once the accept loop runs; the caller repeats it
    // until run() has returned.
    if (server_) server_->stop();
}

}  // namespace zs
