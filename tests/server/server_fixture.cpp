/*
 * Gives the server tests their servers, clients and helpers. InProcessServer runs the application
 * on a thread of the test program, so that tests can reach its settings and database, while Shared
 * starts one server process on first use and hands out clients and cached tokens for it. Client
 * makes ordinary requests over verified TLS; RawConnection writes bytes exactly as given and
 * parses the replies itself, for requests an HTTP library would not send. Both return a Reply
 * whose status stays 0 when no complete reply came. The free functions check, measure or dump what
 * a server did, or prepare dates and escaped text for requests.
 */
#include "server_fixture.h"

#include "clock.h"
#include "database.h"
#include "server_app.h"
#include "settings.h"
#include "test_certificates.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zt {

namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the six X in place and creates the directory, so it needs a writable string,
// and that same string then holds the real name.
std::string makeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "zarvel-server-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

}  // namespace

// The order of the checks matters: in a const Json a key may only be looked up when it is there. A
// body that was not JSON is a discarded value, which is no object, so it ends here with false.
bool Reply::hasArabicMessage() const {
    if (!json.is_object() || !json.contains("message") || !json["message"].is_string())
        return false;
    const std::string m = json["message"].get<std::string>();
    // Arabic letters are U+0600..U+06FF: lead bytes 0xD8..0xDB in UTF-8.
    for (unsigned char ch : m)
        if (ch >= 0xD8 && ch <= 0xDB) return true;
    return false;
}

InProcessServer::InProcessServer() = default;

InProcessServer::~InProcessServer() {
    stop();
}

// Returns once the server listens and its port is known. The result is false when the settings are
// refused, when run() ends without listening, or when 60 seconds pass.
bool InProcessServer::start(const Options& o) {
    // A client that goes away mid-reply must not end the test program.
    signal(SIGPIPE, SIG_IGN);
    const std::string root = makeTempDir();
    // With a directory given by the caller, the data can be shared with an earlier or later
    // server.
    dataDir_ = o.dataDir.empty() ? root + "/data" : o.dataDir;
    const zarvel::testing::TestCertificates& certificates =
        zarvel::testing::TestCertificates::get();
    caFile_ = certificates.caPem;

    std::vector<std::string> args = {"zarvel-server",
                                     "--data",
                                     dataDir_,
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--tls-cert",
                                     certificates.serverPem,
                                     "--tls-key",
                                     certificates.serverKey,
                                     "--demo"};
    // parseSettings takes arguments in the form of main(). The pointers lead into the strings of
    // args, so args must not change until parsing is done.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    auto settings = zs::parseSettings(static_cast<int>(argv.size()), argv.data(), error);
    if (!settings) return false;
    // The same zone as in dateFromToday(), so that the test and the server agree on which day it
    // is.
    settings->timeZone = "Africa/Cairo";
    settings->demoAccounts = {
        {"مدير زارفل", kAdminEmail, kAdminPassword, "admin"},
        {"أحمد محمود", kVisitorEmail, kVisitorPassword, "user"},
        {"منى السيد", kManagerEmail, kManagerPassword, "manager"},
    };
    // The tests register many accounts from one loopback address, so the limit per address is
    // raised out of their way.
    settings->registerLimitAddress = 1000000;
    // Runs last, so a test can override the values set above.
    if (o.adjust) o.adjust(*settings);

    app_ = std::make_unique<zs::ServerApp>(std::move(*settings));
    // Shared with the thread, because start() can give up after 60 seconds and return while the
    // thread still has to set the value.
    auto listening = std::make_shared<std::promise<int>>();
    std::future<int> port = listening->get_future();
    // Must come before the thread starts. Set afterwards, it could overwrite the true of a run()
    // that had already returned.
    finished_.store(false);
    thread_ = std::thread([this, listening] {
        bool announced = false;
        zs::ServerHooks hooks;
        hooks.listening = [&](int p) {
            announced = true;
            listening->set_value(p);
        };
        app_->run(hooks);
        // Without this, a run() that fails early would leave start() waiting the full 60 seconds.
        // The flag is needed because setting a promise twice throws.
        if (!announced) listening->set_value(0);
        finished_.store(true);
    });
    if (port.wait_for(std::chrono::seconds(60)) != std::future_status::ready) return false;
    port_ = port.get();
    return port_ > 0;
}

void InProcessServer::stop() {
    // Nothing to do when the server was not started or has been stopped already, so the destructor
    // may follow an explicit stop().
    if (!thread_.joinable()) return;
    // A stop that comes before the accept loop runs is not lost, but only
    // takes effect once it does: repeat it until run() has returned.
    while (!finished_.load()) {
        app_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    thread_.join();
    // Freed only after the join, since the thread uses app_ until run() has returned.
    app_.reset();
    port_ = 0;
}

// Usable only between start() and stop(): the object belongs to app_, which is empty before and
// after.
zs::Database& InProcessServer::database() {
    return *app_->database();
}

// Returns the clock to normal at the end of the scope, even when an ASSERT leaves the test early,
// so the shift does not carry over into the next test.
ClockShift::~ClockShift() {
    zs::clock::setOffsetMs(0);
}

// Moves the clock of this process, and with it that of an InProcessServer. A server started by
// ServerLauncher has a process and a clock of its own.
void ClockShift::set(std::int64_t offsetMs) {
    zs::clock::setOffsetMs(offsetMs);
}

Client::Client(int port, const std::string& caFile)
    : cli_(std::make_unique<httplib::SSLClient>("127.0.0.1", port)) {
    // The certificate comes from the test authority, which the system does not know, so its file
    // is given here and verification can stay on.
    cli_->set_ca_cert_path(caFile.c_str());
    cli_->enable_server_certificate_verification(true);
    // Paths go out as the test wrote them, so escapes such as %2F or %00 reach the server
    // unchanged. A path that needs escaping has to go through encode() first.
    cli_->set_url_encode(false);
    // A fresh connection per request: a request written on a kept connection
    // the server is closing (idle for a minute, or at its thousandth request)
    // would fail or succeed depending on timing. Kept connections have tests of
    // their own.
    cli_->set_keep_alive(false);
    cli_->set_read_timeout(60, 0);
    // Writing to a connection the server has closed then gives an error and does not end the test
    // program.
    signal(SIGPIPE, SIG_IGN);
}

Reply Client::send(const std::string& method, const std::string& path, const std::string& body,
                   const std::string& token, const httplib::Headers& extra) {
    httplib::Headers headers = extra;
    // Headers may hold a name more than once, so this adds to the caller's extra headers and
    // replaces none of them.
    headers.emplace("Accept", "application/json");
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // Takes the path with or without a leading slash: "/auth/me" and "auth/me" both become
    // "/api/v1/auth/me".
    const std::string full = "/api/v1/" + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
    // The body is sent for POST and PUT only, and a method that is none of the first three is sent
    // as DELETE.
    httplib::Result r =
        method == "GET"    ? cli_->Get(full.c_str(), headers)
        : method == "POST" ? cli_->Post(full.c_str(), headers, body, "application/json")
        : method == "PUT"  ? cli_->Put(full.c_str(), headers, body, "application/json")
                           : cli_->Delete(full.c_str(), headers);
    Reply reply;
    if (!r) return reply;
    reply.status = r->status;
    reply.contentType = r->get_header_value("Content-Type");
    reply.headers = r->headers;
    reply.body = r->body;
    // The last argument turns exceptions off: a picture, or the empty body of a 304, gives a
    // discarded value and the test goes on.
    reply.json = Json::parse(r->body, nullptr, false);
    return reply;
}

Reply Client::get(const std::string& path, const std::string& token,
                  const httplib::Headers& extra) {
    return send("GET", path, {}, token, extra);
}
Reply Client::post(const std::string& path, const std::string& body, const std::string& token) {
    return send("POST", path, body, token);
}
Reply Client::put(const std::string& path, const Json& body, const std::string& token) {
    return send("PUT", path, body.dump(), token);
}
Reply Client::del(const std::string& path, const std::string& token) {
    return send("DELETE", path, {}, token);
}

// Like get(), but for addresses outside the API: no prefix, no token and no Accept header.
Reply Client::site(const std::string& path) {
    Reply reply;
    auto r = cli_->Get(path.c_str());
    if (!r) return reply;
    reply.status = r->status;
    reply.contentType = r->get_header_value("Content-Type");
    reply.headers = r->headers;
    reply.body = r->body;
    reply.json = Json::parse(r->body, nullptr, false);
    return reply;
}

RawConnection::RawConnection(int port, const std::string& caFile, const std::string& from,
                             bool handshake) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    // Small pieces are sent at once and do not wait for earlier ones to be acknowledged.
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // No read waits for ever, whatever TLS reads ahead of the reply.
    const timeval limit{20, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // The local port is left at 0, so the system picks one. On failure the object still exists,
    // but send() and read() give up at once.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)
        return;
    if (!handshake) {
        ok_ = true;
        return;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    // Stored as soon as it is made, so the destructor frees it even when the handshake fails.
    ctx_ = ctx;
    SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(ctx);
    ssl_ = ssl;
    SSL_set_fd(ssl, fd_);
    // Verifying the chain does not compare names, so the address the certificate must be issued
    // for is set separately.
    SSL_set1_host(ssl, "127.0.0.1");
    ok_ = SSL_connect(ssl) == 1;
}

// SSL_set_fd leaves the socket in the caller's hands, so it is closed here, after the TLS objects
// that use it. No TLS closing message is sent.
RawConnection::~RawConnection() {
    if (ssl_) SSL_free(static_cast<SSL*>(ssl_));
    if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
    if (fd_ >= 0) close(fd_);
}

// Writes until everything is gone, since one call may take only part of it. A false result can
// come after some of the bytes were sent.
bool RawConnection::send(std::string_view bytes) {
    if (!ok_) return false;
    while (!bytes.empty()) {
        // The length is passed as an int, so a large request goes out in pieces of at most 1 MiB.
        const int chunk = static_cast<int>(std::min<size_t>(bytes.size(), 1 << 20));
        const int n = ssl_ ? SSL_write(static_cast<SSL*>(ssl_), bytes.data(), chunk)
                           : static_cast<int>(::send(fd_, bytes.data(), chunk, MSG_NOSIGNAL));
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Looks at the bytes already kept, then at those TLS has decrypted, and at the socket last,
// because poll() knows nothing of the first two. A connection closed by the server also counts as
// readable.
bool RawConnection::readable(int timeoutMs) const {
    if (!buffered_.empty()) return true;
    if (ssl_ && SSL_pending(static_cast<SSL*>(ssl_)) > 0) return true;
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

// Adds the bytes of one read to buffered_. False means a timeout, an error or the end of the
// connection.
bool RawConnection::fill(int timeoutMs) {
    if (!ok_) return false;
    // Decrypted bytes may be waiting inside TLS while the socket is silent. Polling first would
    // then wait for data that is already here.
    const bool pending = ssl_ && SSL_pending(static_cast<SSL*>(ssl_)) > 0;
    if (!pending) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
    }
    char buf[16 * 1024];
    const int n = ssl_ ? SSL_read(static_cast<SSL*>(ssl_), buf, sizeof buf)
                       : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
    if (n <= 0) return false;
    buffered_.append(buf, static_cast<size_t>(n));
    return true;
}

// Takes one reply off the connection and leaves what follows it in buffered_, which is how several
// replies to requests sent together are read in turn. The timeout applies to each wait, so the
// whole call may take longer.
Reply RawConnection::read(int timeoutMs) {
    Reply reply;
    size_t end;
    while ((end = buffered_.find("\r\n\r\n")) == std::string::npos)
        if (!fill(timeoutMs)) return reply;
    const std::string head = buffered_.substr(0, end);
    size_t lineEnd = head.find("\r\n");
    const std::string status = head.substr(0, lineEnd);
    // "HTTP/1.1 200" has 12 characters, and the code begins at position 9. A shorter or different
    // line is not parsed.
    if (status.size() < 12 || status.rfind("HTTP/1.", 0) != 0) return reply;
    size_t length = 0;
    while (lineEnd != std::string::npos) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        // On the last header line next is npos, which makes the count very large, and substr()
        // then stops at the end of head.
        const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
        lineEnd = next;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // Drops the spaces after the colon, so "Retry-After: 30" is stored as "30".
        value.erase(0, value.find_first_not_of(' '));
        reply.headers.emplace(line.substr(0, colon), value);
    }
    if (auto it = reply.headers.find("Content-Length"); it != reply.headers.end())
        length = std::stoul(it->second);
    // The 4 is the empty line after the headers. With end at 100 and a length of 20, 124 bytes
    // must have arrived. A reply without Content-Length is taken to have no body.
    while (buffered_.size() < end + 4 + length)
        if (!fill(timeoutMs)) return reply;
    // Set only now that the body is complete, so a reply cut off half way keeps status 0, even
    // though its headers are already filled in.
    reply.status = std::atoi(status.c_str() + 9);
    if (auto it = reply.headers.find("Content-Type"); it != reply.headers.end())
        reply.contentType = it->second;
    reply.body = buffered_.substr(end + 4, length);
    buffered_.erase(0, end + 4 + length);
    reply.json = Json::parse(reply.body, nullptr, false);
    return reply;
}

// True only when the connection ends, or fails, with nothing more to read. Bytes left from before,
// new bytes, or silence until the timeout all give false.
bool RawConnection::closedByServer(int timeoutMs) {
    if (!ok_ || !buffered_.empty() || !readable(timeoutMs)) return false;
    char buf[4096];
    const int n = ssl_ ? SSL_read(static_cast<SSL*>(ssl_), buf, sizeof buf)
                       : static_cast<int>(::recv(fd_, buf, sizeof buf, 0));
    // What arrived is kept, so a read() after this still finds it.
    if (n > 0) buffered_.append(buf, static_cast<size_t>(n));
    return n <= 0;
}

// The extra headers must be whole lines, each with its own line end. A POST states its length even
// when the body is empty, which tells the server that none will follow.
Reply RawConnection::request(const std::string& method, const std::string& path,
                             const std::string& body, const std::string& extraHeaders) {
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
    if (!body.empty() || method == "POST")
        text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
    text += "\r\n" + body;
    if (!send(text)) return Reply{};
    return read();
}

void expectTooMany(const Reply& r, int maxSeconds, const std::string& what) {
    EXPECT_EQ(r.status, 429) << what;
    EXPECT_TRUE(r.hasArabicMessage()) << what;
    EXPECT_FALSE(r.json.contains("token")) << what;
    const auto retry = r.headers.find("Retry-After");
    // Leaves this function when the header is missing, so the end iterator is not read below. The
    // calling test goes on.
    ASSERT_NE(retry, r.headers.end()) << what;
    // With maxSeconds at 60, values from 1 to 60 pass. A wait of 0 would tell the client to try
    // again at once.
    EXPECT_GT(std::stoi(retry->second), 0) << what;
    EXPECT_LE(std::stoi(retry->second), maxSeconds) << what;
}

// Reads the first word of a line and skips the rest until it meets VmRSS, whose value the kernel
// gives in kB. The result is 0 when the process is gone or has no such line.
long residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            in >> kib;
            return kib;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

ServerLauncher& Shared::server() {
    // A local static is set up once, even with several threads. If the start throws, it counts as
    // not set up, and the next call tries again.
    static ServerLauncher* server = [] {
        auto* s = new ServerLauncher;
        if (!s->start({}))
            throw std::runtime_error("the demo server did not start: " + s->errorText());
        // The launcher is never deleted, so no destructor would stop the server; this does it when
        // the test program exits.
        std::atexit([] { Shared::server().stop(); });
        return s;
    }();
    return *server;
}

Client Shared::client() {
    return Client(server().port(), server().caFile());
}

// Signs in once for each e-mail and then repeats the stored token, without checking that it still
// works, so tests must not sign these accounts out. The lock is held during the request, which
// keeps two threads from signing in twice. A failed sign-in throws and stores nothing.
std::string Shared::token(const std::string& email, const std::string& password) {
    static std::mutex m;
    static std::map<std::string, std::string> cache;
    std::lock_guard lock(m);
    if (auto it = cache.find(email); it != cache.end()) return it->second;
    Reply r = client().post("auth/login", Json{{"email", email}, {"password", password}});
    if (r.status != 200) throw std::runtime_error("login failed for " + email);
    return cache[email] = r.json["token"].get<std::string>();
}

std::string Shared::adminToken() {
    return token(kAdminEmail, kAdminPassword);
}
std::string Shared::managerToken() {
    return token(kManagerEmail, kManagerPassword);
}
std::string Shared::visitorToken() {
    return token(kVisitorEmail, kVisitorPassword);
}

std::string Shared::newUserToken(const std::string& label) {
    static std::atomic<int> counter{0};
    const std::string email =
        label + std::to_string(++counter) + "-" + std::to_string(getpid()) + "@example.com";
    Reply r = client().post(
        "auth/register",
        Json{{"name", "مستخدم اختبار"}, {"email", email}, {"password", "secret-pass"}});
    if (r.status != 201) throw std::runtime_error("register failed: " + r.body);
    return r.json["token"].get<std::string>();
}

// Writes the whole database as text, so that two states can be compared as strings. The tables are
// taken from the schema, so a new one is covered without a change here. A table comes out as
// "[units]" and then one line per row, such as "1|<null>|".
std::string databaseSnapshot(const std::string& dataDir) {
    sqlite3* db = nullptr;
    const std::string path = dataDir + "/zarvel.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives out a handle even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close(db);
        return "cannot open";
    }
    std::string out;
    std::vector<std::string> tables;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    for (const auto& t : tables) {
        out += "[" + t + "]\n";
        sqlite3_stmt* st = nullptr;
        // A fixed order is needed, as SQL promises none by itself and equal contents could
        // otherwise give different text.
        const std::string sql = "SELECT * FROM \"" + t + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // tables without rowid
            sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t + "\"").c_str(), -1, &st, nullptr);
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // Read as a blob, a number is turned into its text and text keeps its exact bytes.
                // The pointer is fetched before the size, because that conversion decides the
                // size. The 6 is the length of "<null>".
                const void* blob = sqlite3_column_blob(st, i);
                out.append(blob ? static_cast<const char*>(blob) : "<null>",
                           blob ? static_cast<size_t>(sqlite3_column_bytes(st, i)) : 6);
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

std::string dateFromToday(int days) {
    // The zone is set for the whole test program, once and on first use, so dateFromToday(1) is
    // tomorrow in Cairo whatever the zone of the machine.
    static std::once_flag zone;
    std::call_once(zone, [] { zs::clock::useZone("Africa/Cairo"); });
    return zs::clock::formatDate(zs::clock::addDays(zs::clock::today(), days));
}

std::string encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a letter of several bytes becomes several escapes. The type must be
    // unsigned: a negative value would give c >> 4 an index outside the table.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // A space is 0x20, so its halves 2 and 0 give "%20", and "1 OR 1=1" becomes
            // "1%20OR%201%3D1".
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace zt
