// A small HTTP or HTTPS server on 127.0.0.1 for client tests, run on its own
// thread. Routes answer with a fixed or computed reply; every request is recorded.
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
#include <vector>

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
};

// A test CA and a loopback certificate made once per run with scripts/make-certs.sh.
struct TestCertificates {
    std::string dir, caPem, serverPem, serverKey;
    static const TestCertificates& get();
};

class LoopbackServer {
public:
    enum class Mode { http, https };
    explicit LoopbackServer(Mode mode = Mode::http);
    ~LoopbackServer();

    // METHOD and path (without query) → reply; a handler may look at the request.
    void on(const std::string& method, const std::string& path, Reply reply);
    void on(const std::string& method, const std::string& path,
            std::function<Reply(const Recorded&)> handler);

    // Starts listening on a free port.
    void start();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/api/v1" (or https).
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
