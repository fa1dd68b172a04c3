// Starts zarvel-server with demo data (widened to 60 feed units), then drives
// it from several keep-alive HTTPS clients and reports requests per second and
// latency percentiles for the full feed and for booking creation.
//
//   zarvel_server_bench [--threads N] [--seconds S] [--max-requests N]
#include "clock.h"

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

const char* kVisitorEmail = "bench-visitor@zarvel.test";
const char* kVisitorPassword = "bench-visitor-pass";

struct Server {
    pid_t pid = -1;
    int port = 0;
};

Server launch(const std::string& data, const std::string& tls) {
    const std::string bin = fs::read_symlink("/proc/self/exe").parent_path() / "zarvel-server";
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
    if (s.pid <= 0) return;
    kill(s.pid, SIGTERM);
    int status = 0;
    waitpid(s.pid, &status, 0);
    s.pid = -1;
}

// Copies demo units (with their pictures) until the feed holds 60 visible units.
bool widenFeed(const std::string& db) {
    sqlite3* h = nullptr;
    if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return false;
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
    const bool ok = sqlite3_exec(h, sql, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "widen: %s\n", err);
    sqlite3_free(err);
    sqlite3_close(h);
    return ok;
}

struct Figures {
    size_t requests = 0;
    size_t failures = 0;
    double seconds = 0;
    std::vector<double> latenciesMs;
};

template <typename Request>
Figures drive(int port, const std::string& ca, int threads, double seconds, size_t maxRequests,
              Request request) {
    Figures f;
    std::mutex m;
    std::atomic<size_t> issued{0};
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            httplib::SSLClient cli("127.0.0.1", port);
            cli.set_ca_cert_path(ca.c_str());
            cli.enable_server_certificate_verification(true);
            cli.set_keep_alive(true);
            cli.set_tcp_nodelay(true);  // as browsers, curl and Qt do
            std::vector<double> local;
            size_t failed = 0;
            while (Clock::now() < until && issued.fetch_add(1) < maxRequests) {
                const auto t0 = Clock::now();
                const bool ok = request(cli, t);
                local.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!ok) ++failed;
            }
            std::lock_guard lock(m);
            f.latenciesMs.insert(f.latenciesMs.end(), local.begin(), local.end());
            f.failures += failed;
        });
    }
    for (auto& th : pool) th.join();
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.requests = f.latenciesMs.size();
    std::sort(f.latenciesMs.begin(), f.latenciesMs.end());
    return f;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i =
        std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[i];
}

void report(const char* name, const Figures& f) {
    std::printf(
        "%-22s %7zu requests  %8.1f req/s  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  failures "
        "%zu\n",
        name, f.requests, static_cast<double>(f.requests) / f.seconds,
        percentile(f.latenciesMs, 0.50), percentile(f.latenciesMs, 0.99),
        f.latenciesMs.empty() ? 0.0 : f.latenciesMs.back(), f.failures);
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 4;
    double seconds = 10;
    size_t maxRequests = 20000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--threads")
            threads = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--seconds")
            seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (a == "--max-requests")
            maxRequests = static_cast<size_t>(std::max(1, std::atoi(argv[i + 1])));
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

    httplib::SSLClient login("127.0.0.1", s.port);
    login.set_ca_cert_path(ca.c_str());
    login.enable_server_certificate_verification(true);
    auto r = login.Post("/api/v1/auth/login",
                        Json{{"email", kVisitorEmail}, {"password", kVisitorPassword}}.dump(),
                        "application/json");
    if (!r || r->status != 200) {
        std::fprintf(stderr, "login failed\n");
        shutdown(s);
        return 1;
    }
    const std::string token = Json::parse(r->body)["token"];
    auto feed = login.Get("/api/v1/public/app-properties?type=all&limit=60");
    const size_t units = feed ? Json::parse(feed->body)["data"].size() : 0;

    std::printf(
        "zarvel-server on loopback HTTPS, %d client threads, keep-alive, up to %.0f s or %zu "
        "requests each run\n",
        threads, seconds, maxRequests);
    Figures f = drive(s.port, ca, threads, seconds, maxRequests, [](httplib::SSLClient& cli, int) {
        auto res = cli.Get("/api/v1/public/app-properties?type=all&limit=60");
        return res && res->status == 200;
    });
    std::printf("feed of %zu units (%zu bytes)\n", units, feed ? feed->body.size() : 0);
    report("GET feed", f);

    zs::clock::useZone("Africa/Cairo");
    const std::string date = zs::clock::formatDate(zs::clock::addDays(zs::clock::today(), 3));
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    const std::string body = Json{{"property_id", "1"}, {"date", date}, {"time", "11:30"}}.dump();
    Figures b = drive(s.port, ca, threads, seconds, maxRequests, [&](httplib::SSLClient& cli, int) {
        auto res = cli.Post("/api/v1/bookings", auth, body, "application/json");
        return res && res->status == 201;
    });
    report("POST bookings", b);

    shutdown(s);
    fs::remove_all(root);
    return f.failures + b.failures == 0 ? 0 : 1;
}
