#pragma once
#include "settings.h"

#include <memory>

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
    void stop();

private:
    bool prepareDataDir();

    Settings settings_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<Api> api_;
};

} // namespace zs
