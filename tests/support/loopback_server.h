// Loopback servers for client tests, each run on a thread of its own:
//   LoopbackServer  HTTP or HTTPS with routes; every request is recorded
//   RawReplyPort    the same raw bytes for every request, then the connection
//                   closed or reset (replies cut short, broken transfers)
//   SilentPort      accepts connections and never answers (time-outs)
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "test_certificates.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace zarvel::testing {

struct Recorded {
    std::string method;
    std::string path;                            // without the query
    std::string target;                          // path and query as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers = {};  // added as they are
};

class LoopbackServer {
public:
    enum class Mode { http, https };
    // `host` is a loopback address (any of 127.0.0.0/8 on Linux), so that a test
    // can stand for a second, different origin.
    explicit LoopbackServer(Mode mode = Mode::http, std::string host = "127.0.0.1");
    ~LoopbackServer();

    // METHOD and path (without query) → reply; a handler may look at the request.
    void on(const std::string& method, const std::string& path, Reply reply);
    void on(const std::string& method, const std::string& path,
            std::function<Reply(const Recorded&)> handler);

    // Starts listening on a free port, or on `port` (for example one that was
    // refused until now: a backend that comes back).
    void start(int port = 0);
    int port() const { return port_; }
    // "http://HOST:PORT/api/v1" (or https).
    QString baseUrl() const;
    QString root() const;

    std::vector<Recorded> requests() const;
    int count(const std::string& method, const std::string& path) const;
    void clearRecords();

    // Replies to METHOD path wait until release(), however long the test takes:
    // a slow reply whose arrival the test decides. The server releases them
    // itself when it stops.
    void hold(const std::string& method, const std::string& path);
    void release();
    // Requests that have arrived and wait for release().
    int held() const;

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    Mode mode_;
    std::string host_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::function<Reply(const Recorded&)>> routes_;
    std::set<std::string> holding_;
    int held_ = 0;
    bool stopping_ = false;
    std::vector<Recorded> requests_;
};

// Plain HTTP on 127.0.0.1 that reads each request (its head and a body of the
// declared length), writes `bytes` as they are and then ends the connection.
class RawReplyPort {
public:
    enum class End { close, reset };
    RawReplyPort(std::string bytes, End end = End::close);
    ~RawReplyPort();
    int port() const { return port_; }
    QString baseUrl() const;
    // Connections accepted so far.
    int connections() const { return connections_; }

private:
    void serve(int client);

    std::string bytes_;
    End end_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// A TCP port that accepts connections (the kernel completes them) but never
// answers: for time-out tests.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port on which nothing listens: connecting is refused.
int closedPort();

}  // namespace zarvel::testing
