// Boost.Beast's parser over Asio: a few event loops, one thread each; every
// connection is a coroutine on one of them, so a connection that waits (a
// slow handshake, a request that trickles in, an idle keep-alive) costs a
// socket and a little memory, never a thread. Handlers that may block run on
// a separate pool and hand their reply back to the connection's loop.
#include "http_server.h"

#include "http_util.h"
#include "messages.h"

#include <openssl/ssl.h>
#include <boost/asio.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace zs::http {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = net::ip::tcp;
using error_code = boost::system::error_code;

constexpr auto kTuple = net::as_tuple(net::use_awaitable);

// TLS 1.2 with forward secrecy and authenticated encryption only; TLS 1.3
// keeps OpenSSL's own suites, which are all of that kind.
constexpr const char* kTls12Ciphers =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";
constexpr const char* kGroups = "X25519:P-256:P-384";
constexpr const char* kHsts = "max-age=31536000";
// What a kept connection may hold on to between requests.
constexpr size_t kKeptBufferBytes = 16 * 1024;
constexpr size_t kReadChunk = 4 * 1024;
// How often each loop looks for connections past their deadline.
constexpr auto kSweepStep = std::chrono::milliseconds(250);

using SteadyClock = std::chrono::steady_clock;

struct Loop;

// The one deadline of a connection's current step (handshake, request,
// reply, idle wait, linger). Moving it is a plain assignment; its loop's
// sweep closes the socket once it has passed, which ends whatever operation
// waits on it.
class Deadline {
public:
    Deadline(Loop& loop, tcp::socket& socket);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    void set(std::chrono::milliseconds fromNow) { at_ = SteadyClock::now() + fromNow; }
    void closeIfPast(SteadyClock::time_point now) {
        if (now < at_) return;
        error_code ignored;
        socket_.close(ignored);
        at_ = SteadyClock::time_point::max();
    }

private:
    Loop& loop_;
    tcp::socket& socket_;
    SteadyClock::time_point at_ = SteadyClock::time_point::max();
};

struct Loop {
    net::io_context ioc{1};
    std::unordered_set<Deadline*> watched;
};

Deadline::Deadline(Loop& loop, tcp::socket& socket) : loop_(loop), socket_(socket) {
    loop_.watched.insert(this);
}

Deadline::~Deadline() {
    loop_.watched.erase(this);
}

const char* reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 422:
            return "Unprocessable Content";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return status < 400 ? "OK" : status < 500 ? "Bad Request" : "Server Error";
    }
}

// The Date header's value, made once a second per thread.
const std::string& httpDate() {
    thread_local std::time_t made = 0;
    thread_local std::string text;
    const std::time_t now = std::time(nullptr);
    if (now != made) {
        std::tm tm{};
        gmtime_r(&now, &tm);
        char buf[64];
        std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
        text = buf;
        made = now;
    }
    return text;
}

bool bodyless(int status) {
    return status < 200 || status == 204 || status == 304;
}

std::string head(const Response& res, bool keepAlive, bool http10, bool tls) {
    std::string out;
    out.reserve(256);
    out += "HTTP/1.1 ";
    out += std::to_string(res.status);
    out += ' ';
    out += reason(res.status);
    out += "\r\n";
    for (const auto& [name, value] : res.headers) {
        out += name;
        out += ": ";
        out += value;
        out += "\r\n";
    }
    out += "Date: ";
    out += httpDate();
    out += "\r\nX-Content-Type-Options: nosniff\r\n";
    if (tls) {
        out += "Strict-Transport-Security: ";
        out += kHsts;
        out += "\r\n";
    }
    if (!bodyless(res.status)) {
        out += "Content-Length: ";
        out += std::to_string(res.content().size());
        out += "\r\n";
    }
    if (!keepAlive)
        out += "Connection: close\r\n";
    else if (http10)
        out += "Connection: keep-alive\r\n";
    out += "\r\n";
    return out;
}

void errorReply(Response& res, int status, const char* message) {
    const msg::Language language = res.language;
    res = Response{};
    res.language = language;
    sendError(res, status, message);
}

bool isParseError(const error_code& ec) {
    return ec.category() == bhttp::make_error_code(bhttp::error::bad_method).category() &&
           ec != bhttp::error::end_of_stream && ec != bhttp::error::partial_message;
}

}  // namespace

struct HttpServer::Impl {
    Impl(const Router& r, Options o)
        : router(r),
          options(std::move(o)),
          loops(makeLoops(options.ioThreads)),
          acceptor(loops.front()->ioc),
          workers(static_cast<size_t>(options.workerThreads)) {}

    static std::vector<std::unique_ptr<Loop>> makeLoops(int n) {
        std::vector<std::unique_ptr<Loop>> out;
        for (int i = 0; i < std::max(1, n); ++i) out.push_back(std::make_unique<Loop>());
        return out;
    }

    const Router& router;
    Options options;
    // Before the event loops: connections that are still open when they go
    // hold TLS state made from this.
    std::optional<net::ssl::context> tls;
    std::atomic<bool> stopping{false};
    std::atomic<size_t> connections{0};
    // One event loop per I/O thread, each connection kept on one of them for
    // its whole life: no locks between a connection's steps, and no thread
    // hands a connection's work to another.
    std::vector<std::unique_ptr<Loop>> loops;
    size_t nextLoop = 0;
    tcp::acceptor acceptor;
    // Last, so that it is joined first: a handler still running refers to
    // its connection's request and reply.
    net::thread_pool workers;

    const Limits& limits() const { return options.limits; }

    net::awaitable<void> acceptLoop();
    net::awaitable<void> sweep(Loop& loop);
    net::awaitable<void> session(Loop& loop, tcp::socket socket);
    template <class Stream>
    net::awaitable<void> exchange(Stream& stream, Deadline& deadline, const std::string& remote);
    template <class Stream>
    net::awaitable<bool> send(Stream& stream, Deadline& deadline, const Response& res,
                              bool keepAlive, bool http10, bool withBody);
    template <class Stream>
    net::awaitable<void> refuse(Stream& stream, Deadline& deadline, int status,
                                const char* message);
    // A request that could not be read: refused with its status when the
    // client sent something wrong; closed without a word when it went away
    // or ran out of time.
    template <class Stream>
    net::awaitable<void> endAfter(Stream& stream, Deadline& deadline, const error_code& ec);
    net::awaitable<void> lingerAndClose(tcp::socket& socket, Deadline& deadline);
    net::awaitable<void> dispatch(Request& req, Response& res);
};

net::awaitable<void> HttpServer::Impl::acceptLoop() {
    while (!stopping.load()) {
        Loop& loop = *loops[nextLoop++ % loops.size()];
        auto [ec, socket] = co_await acceptor.async_accept(loop.ioc, kTuple);
        if (ec) {
            if (!acceptor.is_open() || stopping.load()) co_return;
            // Out of descriptors or memory for a moment: wait instead of spinning.
            net::steady_timer pause(loops.front()->ioc, std::chrono::milliseconds(50));
            co_await pause.async_wait(kTuple);
            continue;
        }
        if (connections.load() >= limits().maxConnections) continue;  // closed as it goes
        error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        auto executor = socket.get_executor();
        net::co_spawn(executor, session(loop, tcp::socket(std::move(socket))), net::detached);
    }
}

net::awaitable<void> HttpServer::Impl::sweep(Loop& loop) {
    net::steady_timer timer(loop.ioc);
    while (!stopping.load()) {
        timer.expires_after(kSweepStep);
        co_await timer.async_wait(kTuple);
        const auto now = SteadyClock::now();
        // Closing only queues the waiting operations' endings: the set does
        // not change while it is walked.
        for (Deadline* d : loop.watched) d->closeIfPast(now);
    }
}

net::awaitable<void> HttpServer::Impl::session(Loop& loop, tcp::socket socket) {
    ++connections;
    struct Count {
        std::atomic<size_t>& n;
        ~Count() { --n; }
    } count{connections};
    try {
        error_code ec;
        const std::string remote = socket.remote_endpoint(ec).address().to_string();
        if (ec) co_return;
        if (!tls) {
            Deadline deadline(loop, socket);
            co_await exchange(socket, deadline, remote);
            co_return;
        }
        // Asio's own TLS stream: Beast's wrapper (flat_stream) loses a reply
        // body of 16 KiB and more that follows the header in one write.
        net::ssl::stream<tcp::socket> stream(std::move(socket), *tls);
        Deadline deadline(loop, stream.next_layer());
        deadline.set(limits().handshake);
        auto [hs] = co_await stream.async_handshake(net::ssl::stream_base::server, kTuple);
        if (hs) co_return;
        co_await exchange(stream, deadline, remote);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarvel-server: connection failed: %s\n", e.what());
    }
}

template <class Stream>
net::awaitable<void> HttpServer::Impl::exchange(Stream& stream, Deadline& deadline,
                                                const std::string& remote) {
    auto& raw = beast::get_lowest_layer(stream);
    const Limits& lim = limits();
    // Enough for the header and a read past it; the body goes to its own string.
    beast::flat_buffer buffer(lim.maxHeaderBytes + 2 * kReadChunk);
    for (unsigned served = 0;;) {
        if (buffer.size() == 0) {
            // Waiting for a request costs nothing but the socket: the
            // request's own deadline starts with its first byte.
            deadline.set(lim.idle);
            auto [ec, n] = co_await stream.async_read_some(buffer.prepare(kReadChunk), kTuple);
            if (ec) co_return;
            buffer.commit(n);
        }
        deadline.set(lim.request);

        bhttp::request_parser<bhttp::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(lim.maxHeaderBytes));
        // Checked against Content-Length as soon as the header is in.
        parser.body_limit(lim.maxBodyBytes);
        {
            auto [ec, n] = co_await bhttp::async_read_header(stream, buffer, parser, kTuple);
            if (ec) {
                co_await endAfter(stream, deadline, ec);
                co_return;
            }
        }
        const auto& header = parser.get();
        if (static_cast<size_t>(std::distance(header.begin(), header.end())) >
            lim.maxHeaderFields) {
            co_await refuse(stream, deadline, 431, msg::kHeadersTooLarge);
            co_return;
        }
        if (!parser.is_done()) {
            const auto expect = header[bhttp::field::expect];
            if (header.version() == 11 && equalsNoCase(expect, "100-continue")) {
                static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                auto [ec, n] = co_await net::async_write(stream, net::buffer(kContinue), kTuple);
                if (ec) co_return;
            }
            auto [ec, n] = co_await bhttp::async_read(stream, buffer, parser, kTuple);
            if (ec) {
                co_await endAfter(stream, deadline, ec);
                co_return;
            }
        }

        Request req;
        req.method = std::string(header.method_string());
        const std::string_view target = header.target();
        const size_t q = target.find('?');
        req.path = std::string(target.substr(0, q));
        if (q != std::string_view::npos) req.query = std::string(target.substr(q + 1));
        for (const auto& f : header)
            req.headers.add(std::string(f.name_string()), std::string(f.value()));
        req.remoteAddress = remote;
        const bool http10 = header.version() == 10;
        const bool clientKeeps = parser.keep_alive();
        req.body = std::move(parser.get().body());

        Response res;
        co_await dispatch(req, res);
        const bool keepAlive =
            clientKeeps && ++served < lim.requestsPerConnection && !stopping.load();
        if (!co_await send(stream, deadline, res, keepAlive, http10, req.method != "HEAD"))
            co_return;
        if (!keepAlive) {
            co_await lingerAndClose(raw, deadline);
            co_return;
        }
        if (buffer.capacity() > kKeptBufferBytes) buffer.shrink_to_fit();
    }
}

net::awaitable<void> HttpServer::Impl::dispatch(Request& req, Response& res) {
    res.language = msg::preferredLanguage(req.header("Accept-Language"));
    auto match = router.match(req.method, req.path);
    if (!match.route) {
        switch (match.status) {
            case 400:
                errorReply(res, 400, msg::kBadPath);
                break;
            case 405:
                errorReply(res, 405, msg::kMethodNotAllowed);
                res.headers.set("Allow", match.allow);
                break;
            default:
                errorReply(res, 404, msg::kNotFound);
        }
        co_return;
    }
    req.params = std::move(match.params);
    const Route& route = *match.route;
    auto run = [&] {
        try {
            route.handler(req, res);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zarvel-server: %s %s failed: %s\n", req.method.c_str(),
                         req.path.c_str(), e.what());
            errorReply(res, 500, msg::kServer);
        }
    };
    if (route.work == Work::Inline) {
        run();
        co_return;
    }
    co_await net::co_spawn(
        workers.get_executor(),
        [&]() -> net::awaitable<void> {
            run();
            co_return;
        },
        net::use_awaitable);
}

template <class Stream>
net::awaitable<bool> HttpServer::Impl::send(Stream& stream, Deadline& deadline, const Response& res,
                                            bool keepAlive, bool http10, bool withBody) {
    const std::string top = head(res, keepAlive, http10, tls.has_value());
    const std::string& body = res.content();
    deadline.set(limits().write);
    std::array<net::const_buffer, 2> parts{net::buffer(top), net::const_buffer()};
    if (withBody && !bodyless(res.status)) parts[1] = net::buffer(body);
    auto [ec, n] = co_await net::async_write(stream, parts, kTuple);
    co_return !ec;
}

template <class Stream>
net::awaitable<void> HttpServer::Impl::refuse(Stream& stream, Deadline& deadline, int status,
                                              const char* message) {
    // The client and the server may no longer agree where a request ends:
    // answer, then close, whatever the client asked.
    Response res;
    errorReply(res, status, message);
    if (co_await send(stream, deadline, res, false, false, true))
        co_await lingerAndClose(beast::get_lowest_layer(stream), deadline);
}

template <class Stream>
net::awaitable<void> HttpServer::Impl::endAfter(Stream& stream, Deadline& deadline,
                                                const error_code& ec) {
    if (ec == bhttp::error::header_limit || ec == bhttp::error::buffer_overflow)
        co_await refuse(stream, deadline, 431, msg::kHeadersTooLarge);
    else if (ec == bhttp::error::body_limit)
        co_await refuse(stream, deadline, 413, msg::kTooLarge);
    else if (isParseError(ec))
        co_await refuse(stream, deadline, 400, msg::kMalformed);
}

net::awaitable<void> HttpServer::Impl::lingerAndClose(tcp::socket& raw, Deadline& deadline) {
    // Closing with unread input makes the kernel send a reset, which can
    // reach the client before it has read our reply. Say we are done, then
    // drop what still comes for a short while.
    error_code ec;
    raw.shutdown(tcp::socket::shutdown_send, ec);
    if (ec) co_return;
    deadline.set(limits().linger);
    std::array<char, 16 * 1024> scratch;
    for (;;) {
        auto [rc, n] = co_await raw.async_read_some(net::buffer(scratch), kTuple);
        if (rc) break;
    }
    raw.close(ec);
}

int HttpServer::defaultIoThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
}

HttpServer::HttpServer(const Router& router, Options options)
    : impl_(std::make_unique<Impl>(router, std::move(options))) {}

HttpServer::~HttpServer() {
    stop();
}

bool HttpServer::prepare(std::string& error) {
    if (impl_->options.certFile.empty()) return true;
    auto& ctx = impl_->tls.emplace(net::ssl::context::tls_server);
    SSL_CTX* h = ctx.native_handle();
    SSL_CTX_set_min_proto_version(h, TLS1_2_VERSION);
    SSL_CTX_set_options(
        h, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION);
    // Idle connections give their TLS buffers back.
    SSL_CTX_set_mode(h, SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_set_cipher_list(h, kTls12Ciphers) != 1 ||
        SSL_CTX_set1_groups_list(h, kGroups) != 1) {
        error = "the TLS library refuses the cipher settings";
        return false;
    }
    error_code ec;
    ctx.use_certificate_chain_file(impl_->options.certFile, ec);
    if (!ec) ctx.use_private_key_file(impl_->options.keyFile, net::ssl::context::pem, ec);
    if (ec || SSL_CTX_check_private_key(h) != 1) {
        error = "cannot load the TLS certificate or key";
        return false;
    }
    return true;
}

int HttpServer::bind(const std::string& host, int port, std::string& error) {
    error_code ec;
    tcp::resolver resolver(impl_->loops.front()->ioc);
    const auto found = resolver.resolve(
        host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) {
        error = "cannot resolve " + host;
        return 0;
    }
    const tcp::endpoint endpoint = found.begin()->endpoint();
    auto& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        acceptor.close(ec);
        return 0;
    }
    return acceptor.local_endpoint().port();
}

void HttpServer::serve() {
    Impl& s = *impl_;
    if (s.stopping.load()) return;
    net::co_spawn(s.loops.front()->ioc, s.acceptLoop(), net::detached);
    // Each loop's sweep also keeps it running while it has no connection.
    for (auto& loop : s.loops) net::co_spawn(loop->ioc, s.sweep(*loop), net::detached);
    std::vector<std::thread> threads;
    for (size_t i = 1; i < s.loops.size(); ++i)
        threads.emplace_back([loop = s.loops[i].get()] { loop->ioc.run(); });
    s.loops.front()->ioc.run();
    for (auto& t : threads) t.join();
    s.workers.stop();
    s.workers.join();
}

void HttpServer::stop() {
    Impl& s = *impl_;
    s.stopping.store(true);
    net::post(s.loops.front()->ioc, [&s] {
        error_code ec;
        s.acceptor.close(ec);
    });
    for (auto& loop : s.loops) loop->ioc.stop();
}

}  // namespace zs::http
