#pragma once
// Starts the real zarvel-server for a test and stops it again: the program
// beside the test's own, a fresh data folder (unless told), the tests'
// certificate (TestCertificates), a free loopback port, the test accounts below.
// Every test that runs the reference server goes through here; it needs no Qt,
// so the server's own tests use it as the client's do (ReferenceServer).
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace zarvel::testing {

struct TestAccount {
    const char* email;
    const char* password;
};

// The demo accounts a launched server seeds (with --demo).
inline constexpr TestAccount kTestAdmin{"admin@zarvel.test", "admin-secret-1"};
inline constexpr TestAccount kTestManager{"manager@zarvel.test", "manager-secret-1"};
inline constexpr TestAccount kTestVisitor{"visitor@zarvel.test", "visitor-secret-1"};

class ServerLauncher {
public:
    struct Options {
        bool demo = true;
        bool plainHttp = false;
        std::string listen = "127.0.0.1:0";
        std::string dataDir{};  // empty: a fresh folder, removed with the launcher
        std::map<std::string, std::string> env{};
        std::vector<std::string> args{};  // more command-line options
        // A sanitized server on a busy machine can take long to seed its demo
        // data; this only bounds a server that never comes up.
        int timeoutMs = 120000;
    };

    ServerLauncher() = default;
    ~ServerLauncher();
    ServerLauncher(const ServerLauncher&) = delete;
    ServerLauncher& operator=(const ServerLauncher&) = delete;

    // Starts the server and waits for its "listening on" line. False, with the
    // reason in errorText(), when it ends, writes something else first or says
    // nothing in time.
    bool start(const Options& options);
    bool start();  // with the default options
    // SIGTERM and wait; the exit status (-1 when it had to be killed, 0 when
    // nothing ran).
    int stop();
    bool isRunning();

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string siteRoot() const;  // https://127.0.0.1:PORT/
    std::string baseUrl() const;   // https://127.0.0.1:PORT/api/v1
    const std::string& dataDir() const { return dataDir_; }
    // The tests' authority, which signed the server's certificate.
    const std::string& caFile() const;
    const std::string& firstLine() const { return firstLine_; }
    const std::string& errorText() const { return error_; }

private:
    bool fail(std::string error);
    void removeFolder();

    pid_t pid_ = -1;
    int port_ = 0;
    std::string folder_;  // made by start(), holding the data folder unless one was given
    std::string dataDir_;
    std::string firstLine_;
    std::string error_;
};

}  // namespace zarvel::testing
