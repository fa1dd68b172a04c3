#pragma once
#include <optional>
#include <string>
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
};

bool isLoopbackHost(const std::string& host);

// Reads the command line and the environment. On failure returns nothing and
// puts the reason into ERROR.
std::optional<Settings> parseSettings(int argc, char** argv, std::string& error);

const char* usageText();

}  // namespace zs
