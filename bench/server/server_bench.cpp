// Starts the benchmark's build of zarvel-server (the product plus one fixed
// reply) with demo data widened to 60 feed units, then measures from
// keep-alive HTTPS clients on loopback, several runs in a row:
//
//   - the floor: a fixed reply of the feed's size, requests/s and p99;
//   - the 60-unit feed, requests/s and p99, and its share of the floor;
//   - booking creation, requests/s and p99;
//   - failed sign-ins for a known and an unknown address, one at a time;
//
// and once, before the runs, the server's peak memory while sixteen
// sign-ins arrive at once. Prints each run and the medians.
//
//   zarvel_server_bench [--runs N] [--threads N] [--seconds S] [--signins N]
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
#include <fstream>
#include <functional>
#include <map>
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
    env.push_back("ZARVEL_SERVER_LOGIN_LIMIT_ACCOUNT=100000000");
    env.push_back("ZARVEL_SERVER_LOGIN_LIMIT_ADDRESS=100000000");
    // These arrays hold pointers into the strings of args and env. They are filled only once both
    // vectors are complete, because a vector that grows moves its strings and would leave the
    // pointers dangling. Both lists must end with a null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the write end of the pipe, and the read end, which
    // only the parent uses, is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    Server s;
    if (posix_spawn(&s.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading. While it stayed open, a child that
    // exited without printing would never produce an end of file, and the loop would sit out its
    // timeout.
    close(fds[1]);
    std::string line;
    pollfd p{fds[0], POLLIN, 0};
    // A line may arrive in pieces, so reading goes on until a newline, end of file, an error or 60
    // seconds of silence. The limit is for each wait, not for the whole start.
    while (s.pid > 0 && line.find('\n') == std::string::npos && poll(&p, 1, 60000) > 0) {
        char buf[128];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    // The address holds several colons, in "https:" and before the port, so the port is what
    // follows the last one. The prefix check keeps an error message that happens to contain a
    // colon from being taken for an address.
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

// Peak resident memory of a process so far, in MiB.
double peakMiB(pid_t pid) {
    // Walks the "key: value" lines of the kernel's status file up to VmHWM, which is given in KiB:
    // 51200 becomes 50 MiB. A process that is gone, or a file without that key, gives 0.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            in >> kib;
            return kib / 1024;
        }
        // Drops the rest of the line, so that the next word read is a key again and not part of a
        // value.
        in.ignore(1 << 12, '\n');
    }
    return 0;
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

// THREADS keep-alive clients send REQUEST back to back for SECONDS.
Load drive(int port, const std::string& ca, int threads, double seconds,
           const std::function<bool(httplib::SSLClient&)>& request) {
    // Guards latencies and failures, which each thread touches once, after its last request.
    // Samples gather in a local vector until then, so the threads do not wait for each other while
    // they are being timed.
    std::mutex m;
    std::vector<double> latencies;
    size_t failures = 0;
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // Each thread has a client of its own, and so its own connection.
            auto cli = client(port, ca);
            std::vector<double> local;
            size_t failed = 0;
            // The deadline is checked only between requests, so one that starts just before it
            // runs to its end and is still counted.
            while (Clock::now() < until) {
                const auto t0 = Clock::now();
                const bool ok = request(*cli);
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
    // Because late requests overrun the deadline, the rate uses the time up to the last join and
    // not SECONDS: 1200 requests in 3.1 s are 387.1 per second, not 400.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    return Load{static_cast<double>(latencies.size()) / elapsed, percentile(latencies, 0.50),
                percentile(latencies, 0.99), failures};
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

}  // namespace

int main(int argc, char** argv) {
    int runs = 11, threads = 4, signins = 10;
    double seconds = 3;
    // Options come in pairs of name and value. An unknown name is skipped with its value, and a
    // last name without a value is ignored. Text that is not a number reads as 0 and is raised to
    // the option's minimum.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--threads")
            threads = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--seconds")
            seconds = std::max(0.5, std::atof(argv[i + 1]));
        else if (a == "--signins")
            signins = std::max(1, std::atoi(argv[i + 1]));
    }
    // Writing to a connection the server has closed then returns an error instead of ending the
    // benchmark. An ignored signal stays ignored in spawned programs, so the server, whose output
    // pipe launch closes after the first line, inherits this too.
    signal(SIGPIPE, SIG_IGN);

    std::string root = (fs::temp_directory_path() / "zarvel-bench-XXXXXX").string();
    // Replaces the six X characters in place, so root holds the real directory name only after
    // this call.
    if (!mkdtemp(root.data())) return 1;
    const std::string data = root + "/data", tls = root + "/tls";
    if (std::system(("'" ZARVEL_SOURCE_DIR "/scripts/make-certs.sh' '" + tls + "'").c_str()) != 0)
        return 1;

    Server s = launch(data, tls);  // seeds the demo data
    // The server is stopped before widenFeed writes to its database, and the measured server then
    // starts on the widened data.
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
        // Each thread builds its own client, so the sign-ins arrive on sixteen separate
        // connections. Their replies are not looked at; only the memory they cost matters here.
        std::vector<std::thread> burst;
        for (int i = 0; i < 16; ++i)
            burst.emplace_back(
                [&] { client(s.port, ca)->Post("/api/v1/auth/login", login, "application/json"); });
        for (auto& t : burst) t.join();
    }
    // The kernel's figure is a high-water mark that never falls while the process runs. It has to
    // be read here, before the loads below can raise it.
    const double burstMiB = peakMiB(s.pid);

    auto cli = client(s.port, ca);
    auto r = cli->Post("/api/v1/auth/login", login, "application/json");
    // A result without a reply, such as a failed connection, tests false and must be ruled out
    // before the status is read.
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
    // The fixed reply is as long as the feed's body just received: a body of 48000 bytes asks for
    // bytes=48000. Both loads then move the same amount of body data, and the share reflects the
    // work of producing the feed.
    const std::string floorPath = "/bench/fixed-reply?bytes=" + std::to_string(feed->body.size());

    // The zone is set before today() is asked for, since near midnight the date depends on it. The
    // booking body is built once, and every booking request sends the same one.
    zs::clock::useZone("Africa/Cairo");
    const std::string date = zs::clock::formatDate(zs::clock::addDays(zs::clock::today(), 3));
    const std::string booking =
        Json{{"property_id", "1"}, {"date", date}, {"time", "11:30"}}.dump();

    std::printf(
        "zarvel-server on loopback HTTPS, %d keep-alive client threads, %.1f s per load, %d "
        "runs\nfeed: %zu units, %zu bytes; floor: a fixed reply of the same size\n",
        threads, seconds, runs, units, feed->body.size());
    std::printf("peak memory: %.1f MiB after start, %.1f MiB after 16 sign-ins at once\n\n",
                idleMiB, burstMiB);
    std::printf(
        "run   floor req/s  p99 ms   feed req/s  p99 ms  share   booking req/s  p99 ms   "
        "failed sign-in ms known / unknown\n");

    // One value per run under each column's name; the medians at the end look the columns up by
    // the same strings.
    std::map<std::string, std::vector<double>> series;
    std::map<std::string, size_t> failures;
    // Lives outside the run loop, so no unknown address is ever tried twice.
    int ghost = 0;
    for (int run = 1; run <= runs; ++run) {
        // Floor and feed take turns going first, so neither always meets the
        // machine right after the other.
        auto floorLoad = [&] {
            return drive(s.port, ca, threads, seconds, [&](httplib::SSLClient& c) {
                auto res = c.Get(floorPath);
                return res && res->status == 200;
            });
        };
        auto feedLoadOf = [&] {
            return drive(s.port, ca, threads, seconds, [](httplib::SSLClient& c) {
                auto res = c.Get(kFeedPath);
                return res && res->status == 200;
            });
        };
        Load floor, feedLoad;
        // Odd runs measure the floor first, even runs the feed.
        if (run % 2) {
            floor = floorLoad();
            feedLoad = feedLoadOf();
        } else {
            feedLoad = feedLoadOf();
            floor = floorLoad();
        }
        const Load bookings = drive(s.port, ca, threads, seconds, [&](httplib::SSLClient& c) {
            auto res = c.Post("/api/v1/bookings", auth, booking, "application/json");
            return res && res->status == 201;
        });
        // Known and unknown addresses alternate, so a change in the machine's
        // load falls on both alike.
        std::vector<double> known, unknown;
        auto signin = client(s.port, ca);  // the first client's connection has idled out
        for (int i = 0; i < signins; ++i) {
            for (bool isKnown : {true, false}) {
                const std::string email =
                    isKnown ? kVisitorEmail : "ghost-" + std::to_string(++ghost) + "@zarvel.test";
                const std::string body =
                    Json{{"email", email}, {"password", "not-the-password"}}.dump();
                // The clock starts after the body is built, so only the request and its reply are
                // timed.
                const auto t0 = Clock::now();
                auto res = signin->Post("/api/v1/auth/login", body, "application/json");
                (isKnown ? known : unknown).push_back(msSince(t0));
                // Here 401 is the expected answer; any other status, or no reply, counts as a
                // failure.
                if (!res || res->status != 401) ++failures["failed sign-in"];
            }
        }
        failures["floor"] += floor.failures;
        failures["feed"] += feedLoad.failures;
        failures["booking"] += bookings.failures;
        // A run with 1200 floor and 900 feed requests per second has a share of 0.75, printed as
        // 75 %. A floor of zero gives 0 instead of a division by zero.
        const double share = floor.perSecond > 0 ? feedLoad.perSecond / floor.perSecond : 0;
        series["floor"].push_back(floor.perSecond);
        series["floor p99"].push_back(floor.p99);
        series["feed"].push_back(feedLoad.perSecond);
        series["feed p99"].push_back(feedLoad.p99);
        series["share"].push_back(share);
        series["booking"].push_back(bookings.perSecond);
        series["booking p99"].push_back(bookings.p99);
        // Each run adds the median of its own sign-ins, so the final figure is a median of medians
        // and one slow sign-in hardly moves it.
        series["known"].push_back(median(known));
        series["unknown"].push_back(median(unknown));
        std::printf("%3d   %10.1f %7.2f   %10.1f %7.2f  %4.0f %%   %13.1f %7.2f   %8.1f / %.1f\n",
                    run, floor.perSecond, floor.p99, feedLoad.perSecond, feedLoad.p99, share * 100,
                    bookings.perSecond, bookings.p99, median(known), median(unknown));
        // Shows each row as its run ends, even when the output is a pipe or a file.
        std::fflush(stdout);
    }

    // The share printed below is the median of the runs' shares, so it can differ slightly from
    // the quotient of the two median rates.
    auto m = [&](const char* key) { return median(series[key]); };
    std::printf("\nmedians of %d runs\n", runs);
    std::printf("  floor (fixed %zu-byte reply)  %8.1f req/s  p99 %6.2f ms\n", feed->body.size(),
                m("floor"), m("floor p99"));
    std::printf(
        "  feed of %zu units             %8.1f req/s  p99 %6.2f ms  (%.0f %% of the floor)\n",
        units, m("feed"), m("feed p99"), m("share") * 100);
    std::printf("  booking creation             %8.1f req/s  p99 %6.2f ms\n", m("booking"),
                m("booking p99"));
    std::printf("  failed sign-in, known address   %7.1f ms\n", m("known"));
    std::printf("  failed sign-in, unknown address %7.1f ms  (ratio %.2f)\n", m("unknown"),
                m("known") > 0 ? m("unknown") / m("known") : 0);
    std::printf("  peak memory after 16 sign-ins at once %.1f MiB\n", burstMiB);
    size_t failed = 0;
    // A single failed request in any run is enough to make the exit code 1, though the medians are
    // still printed.
    for (const auto& [what, n] : failures) {
        if (n) std::printf("  %zu %s requests failed\n", n, what.c_str());
        failed += n;
    }

    // The server must have exited before its data directory is removed.
    shutdown(s);
    fs::remove_all(root);
    return failed == 0 ? 0 : 1;
}
