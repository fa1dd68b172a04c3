#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

struct DemoAccount {
    std::string name;
    std::string email;
    std::string password;
    std::string role;
};

struct Settings {
    std::string dataDir;
    std::string listenHost = "127.0.0.1";
    int listenPort = 8443;
    std::string tlsCert;
    std::string tlsKey;
    bool plainHttp = false;
    bool demo = false;
    // Scheme, host and port that picture addresses are built on; empty means
    // "the address the server listens on".
    std::string publicUrl;
    std::string timeZone = "Africa/Cairo";
    std::vector<DemoAccount> demoAccounts;
    // A token stays valid this long after its last use.
    std::int64_t tokenLifetimeMs = 30LL * 24 * 3600 * 1000;
    // Failed sign-ins allowed within the window per account (e-mail address)
    // from one client address, per account from all addresses together, and
    // per client address over all accounts; the next attempt is answered 429.
    int loginLimitPair = 5;
    int loginLimitAccount = 100;
    int loginLimitAddress = 20;
    std::int64_t loginWindowMs = 15LL * 60 * 1000;
    // New accounts per client address within their own window.
    int registerLimitAddress = 10;
    std::int64_t registerWindowMs = 60LL * 60 * 1000;
};

bool isLoopbackHost(const std::string& host);

// A length of time such as 30d, 12h, 15m or 90s (a bare number is seconds),
// in milliseconds; nothing unless it is a whole number from 1 up with one of
// these units.
std::optional<std::int64_t> parseDuration(std::string_view text);

// Reads the command line and the environment. On failure returns nothing and
// puts the reason into ERROR.
std::optional<Settings> parseSettings(int argc, char** argv, std::string& error);

const char* usageText();

}  // namespace zs
