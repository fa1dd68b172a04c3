/*
 * Runs zarvel-server as a child process and turns its first line of output into a port number.
 * start() clears what an earlier run left, builds the arguments and environment, spawns the child
 * with a pipe as its standard output, and parses the address it announces. A failed start goes
 * through fail(), which keeps the reason and ends the child, so afterwards pid_ is -1 and port_ is
 * 0. The temporary folder outlives stop(): the next start() or the destructor removes it.
 */
#include "server_launcher.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "test_certificates.h"

extern char** environ;

namespace zarvel::testing {
namespace {

namespace fs = std::filesystem;

// The /proc link names the running test program, so the result does not depend on the working
// directory.
std::string serverBinary() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "zarvel-server").string();
}

// This process's environment with `overrides` in place of what they name.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        // An inherited entry must go when it is overridden: with two entries of one name, the
        // child could read the old value. Entries without '=' are kept as they are.
        if (eq != std::string::npos && overrides.count(entry.substr(0, eq))) continue;
        entries.push_back(entry);
    }
    for (const auto& [name, value] : overrides) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into `texts`, which must outlive them and stay unchanged. The closing null
// marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ServerLauncher::~ServerLauncher() {
    // The server must have ended before its folder is deleted, or it could still be writing there.
    stop();
    removeFolder();
}

bool ServerLauncher::fail(std::string error) {
    error_ = std::move(error);
    stop();
    return false;
}

void ServerLauncher::removeFolder() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
    folder_.clear();
}

bool ServerLauncher::start(const Options& o) {
    stop();
    removeFolder();
    error_.clear();
    firstLine_.clear();
    const std::string binary = serverBinary();
    if (access(binary.c_str(), X_OK) != 0)
        return fail("zarvel-server is not beside the test program");
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "zarvel-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fail("cannot create a temporary folder");
    folder_ = pattern;
    dataDir_ = o.dataDir.empty() ? folder_ + "/data" : o.dataDir;

    std::vector<std::string> args = {binary, "--data", dataDir_, "--listen", o.listen};
    if (o.plainHttp) {
        args.push_back("--plain-http");
    } else {
        const TestCertificates& certificates = TestCertificates::get();
        args.insert(args.end(),
                    {"--tls-cert", certificates.serverPem, "--tls-key", certificates.serverKey});
    }
    if (o.demo) args.push_back("--demo");
    args.insert(args.end(), o.args.begin(), o.args.end());

    std::map<std::string, std::string> env = {
        {"ZARVEL_DEMO_ADMIN_EMAIL", kTestAdmin.email},
        {"ZARVEL_DEMO_ADMIN_PASSWORD", kTestAdmin.password},
        {"ZARVEL_DEMO_MANAGER_EMAIL", kTestManager.email},
        {"ZARVEL_DEMO_MANAGER_PASSWORD", kTestManager.password},
        {"ZARVEL_DEMO_USER_EMAIL", kTestVisitor.email},
        {"ZARVEL_DEMO_USER_PASSWORD", kTestVisitor.password},
        // Tests register many accounts from loopback; the limit has tests of its own.
        {"ZARVEL_SERVER_REGISTER_LIMIT_ADDRESS", "1000000"},
    };
    // The caller's values come last and so replace the defaults above.
    for (const auto& [name, value] : o.env) env[name] = value;
    std::vector<std::string> envEntries = environmentWith(env);
    std::vector<char*> argv = pointers(args), envp = pointers(envEntries);

    // Standard output comes through a pipe for the first line; standard error
    // is the test's.
    int fds[2];
    if (pipe(fds) != 0) return fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end left open, read() would not report end of file when the child
    // dies, and the loop would wait for the whole timeout.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        // posix_spawn leaves the pid unspecified on failure. It is reset before fail() calls
        // stop(), which would otherwise signal that number.
        pid_ = -1;
        return fail("zarvel-server did not start");
    }

    std::string line;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(o.timeoutMs);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // Waiting in slices of 200 ms lets the loop check the deadline again; an interrupted poll
        // is simply retried.
        if (poll(&p, 1, 200) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        line.append(buffer, static_cast<size_t>(n));
    }
    // The server ignores SIGPIPE: what it writes later goes nowhere.
    close(fds[0]);
    if (line.find('\n') == std::string::npos)
        return fail(ended ? "zarvel-server ended before it listened"
                          : "zarvel-server did not report that it listens");
    firstLine_ = line.substr(0, line.find('\n'));
    const std::string prefix =
        std::string("listening on ") + (o.plainHttp ? "http" : "https") + "://127.0.0.1:";
    if (firstLine_.rfind(prefix, 0) != 0) return fail("unexpected first line: " + firstLine_);
    port_ = std::atoi(firstLine_.c_str() + prefix.size());
    if (port_ <= 0) return fail("unexpected first line: " + firstLine_);
    return true;
}

bool ServerLauncher::start() {
    return start(Options{});
}

int ServerLauncher::stop() {
    port_ = 0;
    if (pid_ <= 0) return 0;
    kill(pid_, SIGTERM);  // the server shuts down cleanly
    int status = 0;
    for (int i = 0; i < 1200; ++i) {  // a minute, even on a busy machine
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGKILL);
    // SIGKILL cannot be ignored, so this blocking wait ends, and it reaps the child.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
}

bool ServerLauncher::isRunning() {
    if (pid_ <= 0) return false;
    int status = 0;
    // waitpid gives 0 while the child runs. A child that has ended is reaped here, so a later
    // stop() finds nothing to signal and returns 0, not the exit status.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return port_ > 0;
    pid_ = -1;  // ended on its own
    port_ = 0;
    return false;
}

std::string ServerLauncher::siteRoot() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string ServerLauncher::baseUrl() const {
    return siteRoot() + "api/v1";
}

const std::string& ServerLauncher::caFile() const {
    return TestCertificates::get().caPem;
}

}  // namespace zarvel::testing
