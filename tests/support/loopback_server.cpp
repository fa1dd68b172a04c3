/*
 * Runs small servers on loopback addresses for client tests to call. In LoopbackServer a request
 * comes in on a thread of the HTTP library, is recorded, waits while its key is held, and only
 * then is matched with a route. Records, routes, holds and the held count therefore share one
 * mutex, and routes and holds share one key form: the method, a space and the path. RawReplyPort
 * polls, accepts and serves one connection at a time on its own thread, while SilentPort only
 * listens and leaves its connections in the kernel's queue.
 */
#include "loopback_server.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace zarvel::testing {

LoopbackServer::LoopbackServer(Mode mode, std::string host) : mode_(mode), host_(std::move(host)) {
    if (mode == Mode::https) {
        const auto& certs = TestCertificates::get();
        server_ =
            std::make_unique<httplib::SSLServer>(certs.serverPem.c_str(), certs.serverKey.c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // One request per connection: clients of earlier tests keep idle connections
    // open, and the server would otherwise wait for them when it stops.
    server_->set_keep_alive_max_count(1);
    // The library sees one pattern that matches every path; handle() looks the route up for each
    // request, so on() also works after start().
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
}

LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the lock keeps a handler from testing its wait condition just
        // before the change and then sleeping through the notification. Held requests must be
        // freed before the join, which waits for the handlers to end.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::on(const std::string& method, const std::string& path, Reply reply) {
    on(method, path, [reply](const Recorded&) { return reply; });
}

void LoopbackServer::on(const std::string& method, const std::string& path,
                        std::function<Reply(const Recorded&)> handler) {
    std::lock_guard lock(mutex_);
    routes_[method + " " + path] = std::move(handler);
}

void LoopbackServer::start(int port) {
    if (port > 0)
        port_ = server_->bind_to_port(host_, port) ? port : 0;
    else
        port_ = server_->bind_to_any_port(host_);
    // The two ways to bind fail differently, one with false and the other with a negative number;
    // zero or less covers both.
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QString LoopbackServer::root() const {
    return QStringLiteral("%1://%2:%3/")
        .arg(mode_ == Mode::https ? "https" : "http")
        .arg(QString::fromStdString(host_))
        .arg(port_);
}

QString LoopbackServer::baseUrl() const {
    return root() + QStringLiteral("api/v1");
}

void LoopbackServer::handle(const httplib::Request& request, httplib::Response& response) {
    Recorded recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.target = request.target;
    recorded.body = request.body;
    for (const auto& [name, value] : request.headers) {
        std::string lower = name;
        // tolower() is undefined for negative values, so bytes above 127 are taken as unsigned.
        // Names that differ only in case become one key, and the last value stays.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        recorded.headers[lower] = value;
    }
    const std::string key = request.method + " " + request.path;
    std::function<Reply(const Recorded&)> route;
    {
        std::unique_lock lock(mutex_);
        // Recorded before the wait, so requests() and count() already include a request whose
        // reply is still held.
        requests_.push_back(recorded);
        if (holding_.count(key)) {
            ++held_;
            // Waiting gives up the mutex, so on(), release() and other requests can go on. The key
            // is checked again at each wake-up: if a test holds it anew before this thread runs,
            // the request keeps waiting.
            released_.wait(lock, [&] { return stopping_ || !holding_.count(key); });
            --held_;
        }
        // Looked up after the wait, so a route set while the request was held decides its reply.
        // The handler is copied out and runs without the lock; it may itself call on() or count()
        // without a deadlock.
        const auto it = routes_.find(key);
        if (it != routes_.end()) route = it->second;
    }
    Reply reply = route ? route(recorded) : Reply{404, R"({"message":"no route in test server"})"};
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    // The type as set_content sets it; the body handed over, not copied (a
    // long reply would be held twice while it is sent).
    response.set_content("", 0, reply.contentType);
    response.body = std::move(reply.body);
}

std::vector<Recorded> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackServer::count(const std::string& method, const std::string& path) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(requests_.begin(), requests_.end(), [&](const Recorded& r) {
        return r.method == method && r.path == path;
    }));
}

void LoopbackServer::clearRecords() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void LoopbackServer::hold(const std::string& method, const std::string& path) {
    std::lock_guard lock(mutex_);
    holding_.insert(method + " " + path);
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(mutex_);
        // This ends every hold, whatever its key. held() falls only as each waiting handler wakes,
        // so it can still be above 0 just after release().
        holding_.clear();
    }
    released_.notify_all();
}

int LoopbackServer::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

namespace {

int bindLoopback(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    // Port 0 let the kernel pick a free port; getsockname() reads back which one. It comes in
    // network byte order: the bytes 0x1F 0x90 become 8080.
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

}  // namespace

RawReplyPort::RawReplyPort(std::string bytes, End end) : bytes_(std::move(bytes)), end_(end) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    port_ = bindLoopback(fd_);
    listen(fd_, 16);
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stop_ even when no client comes; a blocking
            // accept() would keep the destructor waiting in join().
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            ++connections_;
            serve(client);
        }
    });
}

RawReplyPort::~RawReplyPort() {
    stop_ = true;
    // The thread uses fd_ until it ends, so the join comes before the close.
    thread_.join();
    close(fd_);
}

QString RawReplyPort::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port_);
}

void RawReplyPort::serve(int client) {
    // Read the whole request first: closing with unread input would reset the
    // connection even when a plain close is wanted.
    std::string request;
    char chunk[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    while (true) {
        // The 4 is the length of the blank line's "\r\n\r\n". With the head ending at 80 and a
        // declared body of 20, reading stops at 104 bytes; without a declared length, wanted stays
        // 0 and the head is enough.
        if (headEnd != std::string::npos && request.size() >= headEnd + 4 + wanted) break;
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 5000) <= 0) break;
        const ssize_t n = recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, std::size_t(n));
        // The search covers all that has been read, so a blank line split between two chunks is
        // still found.
        if (headEnd == std::string::npos &&
            (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
            std::string head = request.substr(0, headEnd);
            std::transform(head.begin(), head.end(), head.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const auto at = head.find("content-length:");
            // 15 is the length of "content-length:", and strtoul() skips the space after it, so
            // "content-length: 20" gives 20.
            if (at != std::string::npos) wanted = std::strtoul(head.c_str() + at + 15, nullptr, 10);
        }
    }
    send(client, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
    if (end_ == End::reset) {
        // A zero linger time makes close() send a reset instead of a normal end.
        linger abrupt{1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    }
    close(client);
}

SilentPort::SilentPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    port_ = bindLoopback(fd_);
    listen(fd_, 16);
}

SilentPort::~SilentPort() {
    close(fd_);
}

int closedPort() {
    // Bound but never listening: the kernel refuses connections to it.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int port = bindLoopback(fd);
    // Closing frees the number again, so a test can later start a server on it.
    close(fd);
    return port;
}

}  // namespace zarvel::testing
