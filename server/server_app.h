#pragma once
#include "router.h"
#include "settings.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace zs {

class Database;
class Api;
namespace http {
class HttpServer;
}

// What a program embedding the server may add: routes of its own (the
// benchmark's fixed reply) and a call once the port is bound (tests that run
// the server in their own process).
struct ServerHooks {
    std::function<void(http::Router&)> extraRoutes;
    std::function<void(int port)> listening;
};

// Owns the listening server, the database and the endpoints.
class ServerApp {
public:
    explicit ServerApp(Settings settings);
    ~ServerApp();

    // Prepares the data folder, binds and serves until stop(); prints the
    // "listening on" line once ready. Returns the process exit code.
    int run(const ServerHooks& hooks = {});
    // Safe from any thread and at any moment; a stop that comes before the
    // server accepts connections makes run() return as soon as it would.
    void stop();
    // The open database while run() serves; tests write through it.
    Database* database() { return db_.get(); }

private:
    bool prepareDataDir();

    Settings settings_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Api> api_;
    http::Router router_;
    std::unique_ptr<http::HttpServer> server_;
    std::mutex serverMutex_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace zs
