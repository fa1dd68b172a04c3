#pragma once
// Runs the real zarvel-server (ServerLauncher from tests/support, or inside the
// test's process) on a free loopback port with a fresh data folder and the
// tests' certificate authority, and speaks HTTPS to it.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server_launcher.h"

namespace zs {
class Database;
class ServerApp;
struct Settings;
}  // namespace zs

namespace zt {

using Json = nlohmann::json;

struct Reply {
    int status = 0;
    std::string contentType;
    httplib::Headers headers;
    std::string body;
    Json json;  // discarded when the body is not JSON

    bool isJsonType() const { return contentType.rfind("application/json", 0) == 0; }
    // True when "message" is a text holding Arabic letters.
    bool hasArabicMessage() const;
};

// The server as its own process: the tests' one launcher.
using zarvel::testing::ServerLauncher;

// The server running inside the test's own process, so that a test can step
// its clock (ClockShift) and write to its database. HTTPS on a free loopback
// port, demo data with the accounts below.
class InProcessServer {
public:
    struct Options {
        std::string dataDir{};  // empty: a fresh temporary folder
        // Changes to the settings before the server starts (limits, lifetimes).
        std::function<void(zs::Settings&)> adjust{};
    };

    InProcessServer();
    ~InProcessServer();
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    bool start(const Options& options);
    void stop();

    int port() const { return port_; }
    const std::string& caFile() const { return caFile_; }
    const std::string& dataDir() const { return dataDir_; }
    zs::Database& database();

private:
    std::unique_ptr<zs::ServerApp> app_;
    std::thread thread_;
    std::atomic<bool> finished_{true};
    int port_ = 0;
    std::string dataDir_;
    std::string caFile_;
};

// Moves the server's clock (and dateFromToday) while it lives; back to the
// system's clock when it goes.
class ClockShift {
public:
    ClockShift() = default;
    ~ClockShift();
    ClockShift(const ClockShift&) = delete;
    ClockShift& operator=(const ClockShift&) = delete;
    void set(std::int64_t offsetMs);
};

inline constexpr std::int64_t kMinuteMs = 60 * 1000;
inline constexpr std::int64_t kDayMs = 24 * 60 * kMinuteMs;

// A minimal HTTPS client for one thread.
class Client {
public:
    Client(int port, const std::string& caFile);
    Reply get(const std::string& path, const std::string& token = {},
              const httplib::Headers& extra = {});
    Reply post(const std::string& path, const std::string& body, const std::string& token = {});
    Reply post(const std::string& path, const Json& body, const std::string& token = {}) {
        return post(path, body.dump(), token);
    }
    Reply put(const std::string& path, const Json& body, const std::string& token = {});
    Reply del(const std::string& path, const std::string& token = {});
    Reply login(const std::string& email, const std::string& password) {
        return post("auth/login", Json{{"email", email}, {"password", password}});
    }
    // Raw fetch of a site path (for pictures).
    Reply site(const std::string& path);
    // Any request under /api/v1/, with headers of the test's choosing.
    Reply send(const std::string& method, const std::string& path, const std::string& body,
               const std::string& token, const httplib::Headers& extra = {});

private:
    std::unique_ptr<httplib::SSLClient> cli_;
};

// One TLS connection (or a bare TCP one, without handshake) from a chosen
// loopback address, for what an ordinary client never sends: requests written
// byte by byte, oversized, several at once, or never finished.
class RawConnection {
public:
    RawConnection(int port, const std::string& caFile, const std::string& from = "127.0.0.1",
                  bool handshake = true);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool ok() const { return ok_; }
    // False once the server no longer takes what is written.
    bool send(std::string_view bytes);
    // True when a reply (or the end of the connection) is waiting to be read.
    bool readable(int timeoutMs = 0) const;
    // The next reply; status 0 when the connection ends first or nothing comes
    // within timeoutMs.
    Reply read(int timeoutMs = 20000);
    // True when the server closes the connection without sending anything more.
    bool closedByServer(int timeoutMs = 20000);
    // One HTTP/1.1 request with a JSON body (when given) and the reply.
    Reply request(const std::string& method, const std::string& path, const std::string& body = {},
                  const std::string& extraHeaders = {});

private:
    // Appends what arrives to buffered_; false on the end, an error or a timeout.
    bool fill(int timeoutMs);

    int fd_ = -1;
    void* ctx_ = nullptr;
    void* ssl_ = nullptr;
    bool ok_ = false;
    std::string buffered_;
};

// Checks a 429: an Arabic message, no token, and a Retry-After from 1 to
// MAXSECONDS.
void expectTooMany(const Reply& r, int maxSeconds, const std::string& what);

// Resident memory of a process, in KiB.
long residentKiB(pid_t pid);

// One demo server shared by the tests of this program.
class Shared {
public:
    static ServerLauncher& server();
    static Client client();
    static std::string token(const std::string& email, const std::string& password);
    static std::string adminToken();
    static std::string managerToken();
    static std::string visitorToken();
    // Registers a new user with a unique address and returns its token.
    static std::string newUserToken(const std::string& label = "user");
};

// The accounts of the demo data (the launcher's).
inline const char* kAdminEmail = zarvel::testing::kTestAdmin.email;
inline const char* kAdminPassword = zarvel::testing::kTestAdmin.password;
inline const char* kManagerEmail = zarvel::testing::kTestManager.email;
inline const char* kManagerPassword = zarvel::testing::kTestManager.password;
inline const char* kVisitorEmail = zarvel::testing::kTestVisitor.email;
inline const char* kVisitorPassword = zarvel::testing::kTestVisitor.password;

// Every row of every table, in a stable order: equal before and after means
// the request changed nothing.
std::string databaseSnapshot(const std::string& dataDir);

// YYYY-MM-DD of today plus DAYS in the server's zone (Africa/Cairo in tests).
std::string dateFromToday(int days);

// Percent-encodes one path segment or query value.
std::string encode(const std::string& text);

}  // namespace zt
