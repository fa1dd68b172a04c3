// Starts the benchmark's build of zarvel-server (the product plus one fixed
// reply) with demo data widened to 60 feed units, and nginx serving the feed
// reply's very bytes as a static file over TLS, then measures from keep-alive
// HTTPS clients on loopback, for each client count, several runs in a row:
//
//   - the floor inside the server: a fixed reply of the feed's size;
//   - the floor outside it: nginx with the same bytes, certificate and client;
//   - the 60-unit feed, requests/s and p99, and its share of both floors;
//   - booking creation and failed sign-ins for a known and an unknown
//     address (first client count only);
//
// and then, once: the station list asked again with its ETag (304s), 200
// connections that trickle a header line every 5 s (and 50 that never send a
// ClientHello) while one client asks for the station list, and the server's
// resident memory around twenty requests with 20 MB of header lines. Also,
// before the runs, the peak memory while sixteen sign-ins arrive at once.
//
//   zarvel_server_bench [--runs N] [--threads N[,N...]] [--seconds S] [--signins N]
//                       [--trickle-seconds S] [--no-nginx] [--nginx-workers N (4)]
#include "clock.h"
#include "http_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves the declaration of environ to the program; launch copies the inherited environment
// from it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

// These go to the server through its environment in launch and come back in the sign-in bodies
// that main sends, so both ends have to use the same constants.
const char* kVisitorEmail = "bench-visitor@zarvel.test";
const char* kVisitorPassword = "bench-visitor-pass";
const char* kFeedPath = "/api/v1/public/app-properties?type=all&limit=60";

// A pid of -1 means there is no process to stop, and a port of 0 means no address was read. The
// two are independent: a server that started but never printed its address has a pid and port 0.
struct Server {
    pid_t pid = -1;
    int port = 0;
};

Server launch(const std::string& data, const std::string& tls) {
    const std::string bin =
        fs::read_symlink("/proc/self/exe").parent_path() / "zarvel_server_bench_host";
    std::vector<std::string> args = {bin,
                                     "--data",
                                     data,
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--tls-cert",
                                     tls + "/server.pem",
                                     "--tls-key",
                                     tls + "/server.key",
                                     "--demo"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("ZARVEL_DEMO_USER_EMAIL=") + kVisitorEmail);
    env.push_back(std::string("ZARVEL_DEMO_USER_PASSWORD=") + kVisitorPassword);
    // The failed sign-ins below are measured, not refused.
    env.push_back("ZARVEL_SERVER_LOGIN_LIMIT_PAIR=100000000");
    env.push_back("ZARVEL_SERVER_LOGIN_LIMIT_ACCOUNT=100000000");
    env.push_back("ZARVEL_SERVER_LOGIN_LIMIT_ADDRESS=100000000");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    Server s;
    if (posix_spawn(&s.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    while (s.pid > 0 && line.find('\n') == std::string::npos && poll(&p, 1, 60000) > 0) {
        char buf[128];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    const auto colon = line.rfind(':');
    if (line.rfind("listening on https://", 0) == 0 && colon != std::string::npos)
        s.port = std::atoi(line.c_str() + colon + 1);
    return s;
}

void shutdown(Server& s) {
    // This guard matters beyond saving work: kill with -1 signals every process the user may
    // signal, and with 0 the caller's own process group.
    if (s.pid <= 0) return;
    kill(s.pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child and also guarantees that it has exited, which main relies on before
    // it edits the database and before it deletes the directory. Resetting the pid afterwards
    // makes a second call do nothing.
    waitpid(s.pid, &status, 0);
    s.pid = -1;
}

// One memory figure of a process from /proc (VmHWM: the peak so far, VmRSS:
// now), in KiB.
long statusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == field) {
            long kib = 0;
            in >> kib;
            return kib;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Peak resident memory of a process so far, in MiB.
double peakMiB(pid_t pid) {
    return static_cast<double>(statusKiB(pid, "VmHWM:")) / 1024;
}

// Copies demo units (with their pictures) until the feed holds 60 visible units.
bool widenFeed(const std::string& db) {
    sqlite3* h = nullptr;
    if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return false;
    // The counter n runs from 1 to 30, and each unblocked unit with such an id is copied once,
    // with its id added to the title: unit 7, "Loft", gives "Loft (7)". The second insert has no
    // record of the new ids, so it builds the same title from each original to find its copy and
    // gives it the same picture paths. The two title expressions must therefore stay identical.
    const char* sql = R"SQL(
        WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 30)
        INSERT INTO units (station_id, title, type, status, price, price_unit, area, floor, description, features,
                           parking_spaces, is_featured, blocked, created_at, updated_at)
        SELECT station_id, title || ' (' || k || ')', type, status, price, price_unit, area, floor, description,
               features, parking_spaces, 0, 0, created_at, updated_at
        FROM units JOIN n WHERE units.id = k AND blocked = 0;
        INSERT INTO unit_images (unit_id, path, sort_order)
        SELECT u.id, i.path, i.sort_order FROM units u
        JOIN units o ON o.title || ' (' || o.id || ')' = u.title
        JOIN unit_images i ON i.unit_id = o.id;
    )SQL";
    char* err = nullptr;
    // The message is set only on failure; on success err stays null, which sqlite3_free accepts.
    const bool ok = sqlite3_exec(h, sql, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "widen: %s\n", err);
    sqlite3_free(err);
    sqlite3_close(h);
    return ok;
}

// Makes a client that checks the server against the benchmark's own CA. No connection is made
// here: the first request opens it, so that request also pays for the TLS handshake, and later
// ones reuse the connection.
std::unique_ptr<httplib::SSLClient> client(int port, const std::string& ca) {
    auto cli = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    cli->set_ca_cert_path(ca.c_str());
    cli->enable_server_certificate_verification(true);
    cli->set_keep_alive(true);
    cli->set_tcp_nodelay(true);  // as browsers, curl and Qt do
    cli->set_read_timeout(60, 0);
    return cli;
}

// Times are in milliseconds. Failed requests count in the rate and the percentiles as well as in
// failures, so a load with failures does not describe successful replies alone.
struct Load {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    size_t failures = 0;
};

// Takes the value at index p * size, rounded down, with no interpolation; the input must already
// be sorted. With 50 samples, p99 is index 49 (49.5 cut), the slowest one. The minimum keeps p = 1
// inside the vector.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i =
        std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[i];
}

// THREADS clients, each made by CONNECT on its own thread, send their one
// request back to back for SECONDS.
Load driveWith(int threads, double seconds, const std::function<std::function<bool()>()>& connect) {
    std::mutex m;
    std::vector<double> latencies;
    size_t failures = 0;
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            const auto request = connect();
            std::vector<double> local;
            size_t failed = 0;
            while (Clock::now() < until) {
                const auto t0 = Clock::now();
                const bool ok = request();
                local.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!ok) ++failed;
            }
            std::lock_guard lock(m);
            latencies.insert(latencies.end(), local.begin(), local.end());
            failures += failed;
        });
    }
    for (auto& th : pool) th.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    return Load{static_cast<double>(latencies.size()) / elapsed, percentile(latencies, 0.50),
                percentile(latencies, 0.99), failures};
}

// THREADS keep-alive clients send REQUEST back to back for SECONDS.
Load drive(int port, const std::string& ca, int threads, double seconds,
           const std::function<bool(httplib::SSLClient&)>& request) {
    return driveWith(threads, seconds, [&]() -> std::function<bool()> {
        std::shared_ptr<httplib::SSLClient> cli = client(port, ca);
        return [cli, &request] { return request(*cli); };
    });
}

// Takes a copy, so sorting leaves the caller's values in their order. An even count averages the
// middle two: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A free loopback port for nginx (taken back at once; nginx binds it next).
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

bool accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// nginx with WORKERS worker processes serving BODY as /feed.json with the server's own
// certificate, keep-alive as it comes (1,000 requests, long idle time).
Server launchNginx(const std::string& dir, const std::string& tls, const std::string& body,
                   int workers) {
    Server s;
    const std::string nginx = "/usr/sbin/nginx";
    if (!fs::exists(nginx)) return s;
    fs::create_directories(dir + "/www");
    fs::create_directories(dir + "/tmp");
    // Its workers run as nobody: they need to reach and read the file (the
    // data folder keeps its own 0700).
    fs::permissions(fs::path(dir).parent_path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir + "/www", fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    std::ofstream(dir + "/www/feed.json", std::ios::binary) << body;
    s.port = freePort();
    std::ofstream conf(dir + "/nginx.conf");
    conf << "worker_processes " << workers << ";\npid " << dir << "/nginx.pid;\nerror_log " << dir
         << "/error.log warn;\nevents { worker_connections 1024; }\nhttp {\n"
         << "  access_log off;\n  client_body_temp_path " << dir << "/tmp/body;\n"
         << "  proxy_temp_path " << dir << "/tmp/proxy;\n  fastcgi_temp_path " << dir
         << "/tmp/fastcgi;\n  uwsgi_temp_path " << dir << "/tmp/uwsgi;\n  scgi_temp_path " << dir
         << "/tmp/scgi;\n  keepalive_requests 1000;\n  keepalive_timeout 60s;\n"
         << "  server {\n    listen 127.0.0.1:" << s.port << " ssl;\n    ssl_certificate " << tls
         << "/server.pem;\n    ssl_certificate_key " << tls << "/server.key;\n"
         << "    ssl_protocols TLSv1.2 TLSv1.3;\n    location / { root " << dir
         << "/www; default_type application/json; }\n  }\n}\n";
    conf.close();
    std::vector<std::string> args = {nginx, "-p",         dir, "-c", dir + "/nginx.conf",
                                     "-g",  "daemon off;"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&s.pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        s.pid = -1;
        s.port = 0;
        return s;
    }
    for (int i = 0; i < 100 && !accepts(s.port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!accepts(s.port)) {
        shutdown(s);
        s.port = 0;
    }
    return s;
}

// One TLS connection written by hand: what the ordinary client never sends.
class RawTls {
public:
    RawTls(SSL_CTX* ctx, int port, bool handshake = true) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        const timeval limit{20, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (!handshake) {
            ok_ = true;
            return;
        }
        ssl_ = SSL_new(ctx);
        SSL_set_fd(ssl_, fd_);
        ok_ = SSL_connect(ssl_) == 1;
    }
    ~RawTls() {
        if (ssl_) SSL_free(ssl_);
        if (fd_ >= 0) close(fd_);
    }
    RawTls(const RawTls&) = delete;
    RawTls& operator=(const RawTls&) = delete;
    bool ok() const { return ok_; }
    bool send(std::string_view bytes) {
        while (ok_ && !bytes.empty()) {
            const int n = SSL_write(ssl_, bytes.data(),
                                    static_cast<int>(std::min<size_t>(bytes.size(), 1 << 16)));
            if (n <= 0)
                ok_ = false;
            else
                bytes.remove_prefix(static_cast<size_t>(n));
        }
        return ok_;
    }
    bool readable() const {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, 0) > 0;
    }
    // The status of the reply that comes next, read up to the end of its
    // header; 0 when none comes.
    int status() {
        std::string got;
        char buf[4096];
        while (got.find("\r\n\r\n") == std::string::npos) {
            const int n = SSL_read(ssl_, buf, sizeof buf);
            if (n <= 0) return 0;
            got.append(buf, static_cast<size_t>(n));
        }
        return got.size() > 12 ? std::atoi(got.c_str() + 9) : 0;
    }

private:
    int fd_ = -1;
    SSL* ssl_ = nullptr;
    bool ok_ = false;
};

SSL_CTX* clientContext(const std::string& ca) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(ctx, ca.c_str(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    return ctx;
}

long residentKiB(pid_t pid) {
    return statusKiB(pid, "VmRSS:");
}

// THREADS keep-alive clients ask for PATH with If-None-Match: ETAG back to
// back; a reply that is not a 304 counts as failed. (The ordinary client
// would wait for a body after a 304.)
Load drive304(int port, const std::string& ca, int threads, double seconds, const std::string& path,
              const std::string& etag) {
    SSL_CTX* ctx = clientContext(ca);
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nIf-None-Match: " + etag + "\r\n\r\n";
    const Load load = driveWith(threads, seconds, [&]() -> std::function<bool()> {
        auto c = std::make_shared<std::unique_ptr<RawTls>>(std::make_unique<RawTls>(ctx, port));
        return [c, ctx, port, &request] {
            // A connection the server has ended (after its 1,000 requests) is
            // opened again, as an ordinary client would.
            for (int attempt = 0; attempt < 2; ++attempt) {
                if ((*c)->ok() && (*c)->send(request) && (*c)->status() == 304) return true;
                *c = std::make_unique<RawTls>(ctx, port);
            }
            return false;
        };
    });
    SSL_CTX_free(ctx);
    return load;
}

struct Trickle {
    Load probe;
    size_t reconnects = 0;
};

// COUNT connections that each send a request's first line and then one header
// line every 5 s, never finishing (reconnecting when the server gives up on
// one), and 50 that never send a ClientHello; meanwhile one keep-alive client
// asks for PATH back to back.
Trickle trickle(int port, const std::string& ca, int count, double seconds,
                const std::string& path) {
    SSL_CTX* ctx = clientContext(ca);
    std::atomic<bool> done{false};
    std::atomic<size_t> reconnects{0};
    std::thread slow([&] {
        std::vector<std::unique_ptr<RawTls>> silent, lines;
        for (int i = 0; i < 50; ++i) silent.push_back(std::make_unique<RawTls>(ctx, port, false));
        const std::string start = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        for (int i = 0; i < count; ++i) {
            lines.push_back(std::make_unique<RawTls>(ctx, port));
            lines.back()->send(start);
        }
        for (int tick = 0; !done.load(); ++tick) {
            for (auto& c : lines) {
                if (!c->send("X-Slow-" + std::to_string(tick) + ": v\r\n")) {
                    c = std::make_unique<RawTls>(ctx, port);
                    c->send(start);
                    ++reconnects;
                }
            }
            for (int i = 0; i < 50 && !done.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(2));  // all of them in place
    Trickle out;
    out.probe = drive(port, ca, 1, seconds, [&](httplib::SSLClient& c) {
        auto res = c.Get(path);
        return res && res->status == 200;
    });
    done.store(true);
    slow.join();
    out.reconnects = reconnects.load();
    SSL_CTX_free(ctx);
    return out;
}

// The server's resident memory before and after twenty requests whose header
// lines add up to 20 MB, each refused (431); KiB.
std::pair<long, long> headerFlood(pid_t pid, int port, const std::string& ca, int& refused) {
    SSL_CTX* ctx = clientContext(ca);
    const std::string line = "X-Pad: " + std::string(8000, 'v') + "\r\n";
    std::string flood = "GET /api/v1/public/stations HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    while (flood.size() < 20u * 1024 * 1024) flood += line;
    flood += "\r\n";
    auto once = [&] {
        RawTls c(ctx, port);
        int status = 0;
        for (size_t at = 0;
             at < flood.size() && c.send(std::string_view(flood).substr(at, 1 << 16));
             at += 1 << 16)
            if (!status && c.readable()) status = c.status();
        if (!status) status = c.status();
        return status;
    };
    once();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long before = residentKiB(pid);
    refused = 0;
    for (int i = 0; i < 20; ++i) refused += once() == 431;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long after = residentKiB(pid);
    SSL_CTX_free(ctx);
    return {before, after};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11, signins = 10;
    std::vector<int> clientCounts = {4, 32};
    double seconds = 3, trickleSeconds = 60;
    bool withNginx = true;
    int nginxWorkers = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--no-nginx") {
            withNginx = false;
        } else if (a == "--nginx-workers" && hasValue) {
            nginxWorkers = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--runs" && hasValue) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--threads" && hasValue) {
            clientCounts.clear();
            std::string list = argv[++i];
            for (size_t at = 0; at < list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                clientCounts.push_back(std::max(1, std::atoi(list.substr(at, comma - at).c_str())));
                at = comma + 1;
            }
        } else if (a == "--seconds" && hasValue) {
            seconds = std::max(0.5, std::atof(argv[++i]));
        } else if (a == "--signins" && hasValue) {
            signins = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--trickle-seconds" && hasValue) {
            trickleSeconds = std::max(1.0, std::atof(argv[++i]));
        }
    }
    signal(SIGPIPE, SIG_IGN);

    std::string root = (fs::temp_directory_path() / "zarvel-bench-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    const std::string data = root + "/data", tls = root + "/tls";
    if (std::system(("'" ZARVEL_SOURCE_DIR "/scripts/make-certs.sh' '" + tls + "'").c_str()) != 0)
        return 1;

    Server s = launch(data, tls);  // seeds the demo data
    shutdown(s);
    if (!widenFeed(data + "/zarvel.db")) return 1;
    s = launch(data, tls);
    if (s.port <= 0) {
        std::fprintf(stderr, "server did not start\n");
        return 1;
    }
    const std::string ca = tls + "/ca.pem";
    const std::string login = Json{{"email", kVisitorEmail}, {"password", kVisitorPassword}}.dump();

    // Sixteen sign-ins at once, on a server that has not hashed anything yet.
    const double idleMiB = peakMiB(s.pid);
    {
        std::vector<std::thread> burst;
        for (int i = 0; i < 16; ++i)
            burst.emplace_back(
                [&] { client(s.port, ca)->Post("/api/v1/auth/login", login, "application/json"); });
        for (auto& t : burst) t.join();
    }
    const double burstMiB = peakMiB(s.pid);

    auto cli = client(s.port, ca);
    auto r = cli->Post("/api/v1/auth/login", login, "application/json");
    if (!r || r->status != 200) {
        std::fprintf(stderr, "login failed\n");
        shutdown(s);
        return 1;
    }
    const httplib::Headers auth = {
        {"Authorization", "Bearer " + Json::parse(r->body)["token"].get<std::string>()}};
    auto feed = cli->Get(kFeedPath);
    if (!feed || feed->status != 200) {
        std::fprintf(stderr, "feed failed\n");
        shutdown(s);
        return 1;
    }
    const size_t units = Json::parse(feed->body)["data"].size();
    const std::string floorPath = "/bench/fixed-reply?bytes=" + std::to_string(feed->body.size());

    Server nginx;
    if (withNginx) {
        nginx = launchNginx(root + "/nginx", tls, feed->body, nginxWorkers);
        int status = -1;
        bool same = false;
        if (nginx.port > 0) {
            if (auto check = client(nginx.port, ca)->Get("/feed.json")) {
                status = check->status;
                same = check->body == feed->body;
            }
        }
        if (status != 200 || !same) {
            std::fprintf(stderr, "nginx does not serve the reply (%d): its floor is left out\n",
                         status);
            shutdown(nginx);
            nginx.port = 0;
        }
    }

    zs::clock::useZone("Africa/Cairo");
    const std::string date = zs::clock::formatDate(zs::clock::addDays(zs::clock::today(), 3));
    const std::string booking =
        Json{{"property_id", "1"}, {"date", date}, {"time", "11:30"}}.dump();

    std::printf(
        "zarvel-server on loopback HTTPS (%d I/O threads), %.1f s per load, %d runs per client "
        "count\nfeed: %zu units, %zu bytes; floors: a fixed reply of the same size inside the "
        "server, and nginx (%d workers) serving the same bytes as a static file\n",
        zs::http::HttpServer::defaultIoThreads(), seconds, runs, units, feed->body.size(),
        nginxWorkers);
    std::printf("peak memory: %.1f MiB after start, %.1f MiB after 16 sign-ins at once\n", idleMiB,
                burstMiB);

    auto get = [](const std::string& path) {
        return [path](httplib::SSLClient& c) {
            auto res = c.Get(path);
            return res && res->status == 200;
        };
    };
    std::map<std::string, std::vector<double>> series;
    std::map<std::string, size_t> failures;
    int ghost = 0;
    for (const int threads : clientCounts) {
        const bool first = threads == clientCounts.front();
        const std::string tag = std::to_string(threads) + " ";
        std::printf(
            "\n%d keep-alive clients\nrun   floor req/s  p99 ms   nginx req/s  p99 ms   feed req/s "
            " "
            "p99 ms  of floor  of nginx%s\n",
            threads, first ? "   booking req/s  p99 ms   failed sign-in ms known / unknown" : "");
        for (int run = 1; run <= runs; ++run) {
            // The three take turns going first, so none always meets the
            // machine right after another.
            std::vector<std::pair<std::string, std::function<Load()>>> loads = {
                {"floor", [&] { return drive(s.port, ca, threads, seconds, get(floorPath)); }},
                {"feed", [&] { return drive(s.port, ca, threads, seconds, get(kFeedPath)); }},
            };
            if (nginx.port > 0)
                loads.emplace_back("nginx", [&] {
                    return drive(nginx.port, ca, threads, seconds, get("/feed.json"));
                });
            std::rotate(loads.begin(), loads.begin() + (run % loads.size()), loads.end());
            std::map<std::string, Load> got;
            for (auto& [name, load] : loads) got[name] = load();
            for (auto& [name, load] : got) {
                failures[name] += load.failures;
                series[tag + name].push_back(load.perSecond);
                series[tag + name + " p99"].push_back(load.p99);
            }
            const double floorShare =
                got["floor"].perSecond > 0 ? got["feed"].perSecond / got["floor"].perSecond : 0;
            const double nginxShare =
                got["nginx"].perSecond > 0 ? got["feed"].perSecond / got["nginx"].perSecond : 0;
            series[tag + "share"].push_back(floorShare);
            series[tag + "nginx share"].push_back(nginxShare);
            std::printf("%3d   %10.1f %7.2f   %10.1f %7.2f   %10.1f %7.2f   %5.0f %%   %5.0f %%",
                        run, got["floor"].perSecond, got["floor"].p99, got["nginx"].perSecond,
                        got["nginx"].p99, got["feed"].perSecond, got["feed"].p99, floorShare * 100,
                        nginxShare * 100);
            if (first) {
                const Load bookings =
                    drive(s.port, ca, threads, seconds, [&](httplib::SSLClient& c) {
                        auto res = c.Post("/api/v1/bookings", auth, booking, "application/json");
                        return res && res->status == 201;
                    });
                // Known and unknown addresses alternate, so a change in the
                // machine's load falls on both alike.
                std::vector<double> known, unknown;
                auto signin = client(s.port, ca);
                for (int i = 0; i < signins; ++i) {
                    for (bool isKnown : {true, false}) {
                        const std::string email =
                            isKnown ? kVisitorEmail
                                    : "ghost-" + std::to_string(++ghost) + "@zarvel.test";
                        const std::string body =
                            Json{{"email", email}, {"password", "not-the-password"}}.dump();
                        const auto t0 = Clock::now();
                        auto res = signin->Post("/api/v1/auth/login", body, "application/json");
                        (isKnown ? known : unknown).push_back(msSince(t0));
                        if (!res || res->status != 401) ++failures["failed sign-in"];
                    }
                }
                failures["booking"] += bookings.failures;
                series["booking"].push_back(bookings.perSecond);
                series["booking p99"].push_back(bookings.p99);
                series["known"].push_back(median(known));
                series["unknown"].push_back(median(unknown));
                std::printf("   %13.1f %7.2f   %8.1f / %.1f", bookings.perSecond, bookings.p99,
                            median(known), median(unknown));
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }

    // The station list asked again by a client that holds it.
    const std::string stationsPath = "/api/v1/public/stations";
    auto list = cli->Get(stationsPath);
    const std::string etag = list ? list->get_header_value("ETag") : std::string();
    const Load unchanged = drive304(s.port, ca, clientCounts.front(), seconds, stationsPath, etag);
    failures["304"] += unchanged.failures;

    std::printf("\n200 trickling connections and 50 silent ones for %.0f s, one client asking...\n",
                trickleSeconds);
    std::fflush(stdout);
    const Trickle slow = trickle(s.port, ca, 200, trickleSeconds, stationsPath);
    failures["station list beside slow clients"] += slow.probe.failures;

    int refused = 0;
    const auto [floodBefore, floodAfter] = headerFlood(s.pid, s.port, ca, refused);

    auto m = [&](const std::string& key) { return median(series[key]); };
    std::printf("\nmedians of %d runs\n", runs);
    for (const int threads : clientCounts) {
        const std::string tag = std::to_string(threads) + " ";
        std::printf("  %d clients\n", threads);
        std::printf("    floor (fixed %zu-byte reply)    %9.1f req/s  p99 %6.2f ms\n",
                    feed->body.size(), m(tag + "floor"), m(tag + "floor p99"));
        if (nginx.port > 0)
            std::printf("    nginx (the same bytes, static)  %9.1f req/s  p99 %6.2f ms\n",
                        m(tag + "nginx"), m(tag + "nginx p99"));
        std::printf(
            "    feed of %zu units               %9.1f req/s  p99 %6.2f ms  (%.0f %% of the floor, "
            "%.0f %% of nginx)\n",
            units, m(tag + "feed"), m(tag + "feed p99"), m(tag + "share") * 100,
            m(tag + "nginx share") * 100);
    }
    std::printf("  booking creation               %9.1f req/s  p99 %6.2f ms\n", m("booking"),
                m("booking p99"));
    std::printf("  failed sign-in, known address   %7.1f ms\n", m("known"));
    std::printf("  failed sign-in, unknown address %7.1f ms  (ratio %.2f)\n", m("unknown"),
                m("known") > 0 ? m("unknown") / m("known") : 0);
    std::printf("  peak memory after 16 sign-ins at once %.1f MiB\n", burstMiB);
    std::printf("  station list with its ETag (%s): %.1f req/s, p99 %.2f ms, all 304: %s\n",
                etag.c_str(), unchanged.perSecond, unchanged.p99,
                unchanged.failures == 0 ? "yes" : "no");
    std::printf(
        "  beside 200 trickling and 50 silent connections: %.1f req/s, p50 %.2f ms, p99 %.2f ms "
        "(%zu slow connections ended by the server and opened again)\n",
        slow.probe.perSecond, slow.probe.p50, slow.probe.p99, slow.reconnects);
    std::printf(
        "  20 requests of 20 MB header lines: %d of 20 refused with 431; resident memory %.1f MiB "
        "before, %.1f MiB after (%+.1f MiB)\n",
        refused, floodBefore / 1024.0, floodAfter / 1024.0, (floodAfter - floodBefore) / 1024.0);
    size_t failed = 0;
    for (const auto& [what, n] : failures) {
        if (n) std::printf("  %zu %s requests failed\n", n, what.c_str());
        failed += n;
    }

    shutdown(nginx);
    shutdown(s);
    fs::remove_all(root);
    return failed == 0 && refused == 20 ? 0 : 1;
}
