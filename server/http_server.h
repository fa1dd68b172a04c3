#pragma once
// HTTP/1.1 over TLS (or plain, on loopback) for hostile clients: bounded
// headers and bodies, one deadline per handshake and per request rather than
// per read, connections that wait without holding a thread, and kept-alive
// connections as a web server keeps them.
#include "router.h"

#include <chrono>
#include <memory>
#include <string>

namespace zs::http {

struct Limits {
    // All header lines of a request together, and how many there may be
    // (431 past either).
    size_t maxHeaderBytes = 32 * 1024;
    size_t maxHeaderFields = 100;
    // A body over this is refused from its Content-Length, unread (413).
    size_t maxBodyBytes = 64 * 1024;
    std::chrono::milliseconds handshake{std::chrono::seconds(10)};
    // From a request's first byte to its last.
    std::chrono::milliseconds request{std::chrono::seconds(15)};
    // A kept connection's wait for the next request.
    std::chrono::milliseconds idle{std::chrono::seconds(60)};
    std::chrono::milliseconds write{std::chrono::seconds(30)};
    unsigned requestsPerConnection = 1000;
    // After a refused request: how long what the client still sends is read
    // and dropped, so that it gets the reply instead of a reset.
    std::chrono::milliseconds linger{std::chrono::seconds(2)};
    size_t maxConnections = 4096;
};

class HttpServer {
public:
    struct Options {
        // Empty: plain HTTP.
        std::string certFile;
        std::string keyFile;
        // Event loops, one thread each: the machine's cores, from 2 to 8.
        int ioThreads = defaultIoThreads();
        // For Work::Blocking handlers.
        int workerThreads = 16;
        Limits limits{};
    };

    static int defaultIoThreads();

    HttpServer(const Router& router, Options options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Loads the certificate and key; false with the reason in ERROR.
    bool prepare(std::string& error);
    // Binds HOST:PORT (port 0 picks one). The bound port, or 0 with a reason.
    int bind(const std::string& host, int port, std::string& error);
    // Serves on the calling thread and the I/O threads until stop().
    void serve();
    // From any thread; a stop that comes before serve() makes it return at once.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zs::http
