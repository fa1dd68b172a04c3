#pragma once
#include "settings.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace httplib {
class Server;
}

namespace zs {

class Database;
class Api;

// Owns the listening server, the database and the endpoints.
class ServerApp {
public:
    explicit ServerApp(Settings settings);
    ~ServerApp();

    // Prepares the data folder, binds and serves until stop(); prints the
    // "listening on" line once ready. Returns the process exit code.
    int run();
    // Safe from any thread and at any moment; a stop that comes before the
    // server accepts connections makes run() return as soon as it would.
    void stop();

private:
    bool prepareDataDir();

    Settings settings_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<Api> api_;
    std::mutex serverMutex_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace zs
