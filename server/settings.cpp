/*
 * Turns the command line and a set of environment variables into one Settings value, or into an
 * error text and no value. parseSettings drives the work: it reads the options, checks them
 * against each other, and consults the environment only once those checks pass. Small strict
 * parsers for addresses, counts and durations report bad text through their return value. Nothing
 * is kept between calls, and an option or limit that is not given keeps the initial value its
 * Settings member has.
 */
#include "settings.h"

#include <cstdlib>
#include <string_view>

namespace zs {

namespace {

// A variable that is set but empty counts as unset and yields the fallback. The value is copied
// into a string because getenv's pointer need not survive later changes to the environment.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

// Splits HOST:PORT, with an IPv6 host in square brackets. Both outputs may already be changed when
// it returns false, so a caller must not use them after a failure.
bool parseListen(const std::string& text, std::string& host, int& port) {
    std::string portText;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        // For "[::1]:8443" close is 4, so the host is the 3 characters from index 1 and the port
        // text starts at index 6. The size test has to come before the index, since the bracket
        // may be the last character.
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        host = text.substr(1, close - 1);
        portText = text.substr(close + 2);
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0) return false;
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        // The cut is at the last colon, so "::1:8443" would give the host "::1". A colon left in
        // the host means an IPv6 address without brackets, where address and port cannot be told
        // apart.
        if (host.find(':') != std::string::npos) return false;
    }
    // One to five characters, all digits, reach stoi, so it can neither throw nor overflow; 99999
    // is still parsed and then fails the upper limit.
    if (portText.empty() || portText.size() > 5) return false;
    for (char c : portText)
        if (c < '0' || c > '9') return false;
    port = std::stoi(portText);
    return port <= 65535;
}

// A whole number from 1 to 1,000,000,000.
std::optional<int> parseCount(std::string_view text) {
    // Ten digits make at most 9,999,999,999, which fits the 64-bit sum, so the range can be
    // checked after the loop. The upper limit also keeps the cast to int exact.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > 1000000000) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

// The unit letter is cut off and the rest must pass parseCount: "15m" gives 15 * 60,000 = 900,000
// ms, while "d" leaves an empty number and fails. The largest input, 1000000000d, is 8.64e16 ms
// and still fits in 64 bits.
std::optional<std::int64_t> parseDuration(std::string_view text) {
    std::int64_t unitMs = 1000;  // a bare number counts seconds
    if (!text.empty() && (text.back() < '0' || text.back() > '9')) {
        switch (text.back()) {
            case 's':
                break;
            case 'm':
                unitMs = 60LL * 1000;
                break;
            case 'h':
                unitMs = 3600LL * 1000;
                break;
            case 'd':
                unitMs = 24LL * 3600 * 1000;
                break;
            default:
                return std::nullopt;
        }
        text.remove_suffix(1);
    }
    const auto n = parseCount(text);
    if (!n) return std::nullopt;
    return *n * unitMs;
}

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

const char* usageText() {
    return "usage: zarvel-server --data DIR [--listen HOST:PORT] [--tls-cert FILE --tls-key FILE | "
           "--plain-http]\n"
           "                     [--demo] [--public-url URL]\n";
}

// The first failure ends the parse, so ERROR names one problem at a time. ERROR is not touched on
// success; callers must test the returned optional.
std::optional<Settings> parseSettings(int argc, char** argv, std::string& error) {
    Settings s;
    std::string listen = "127.0.0.1:8443";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read that value as an option. A repeated option overwrites the earlier value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--data") {
            if (!value(s.dataDir)) return std::nullopt;
        } else if (arg == "--listen") {
            if (!value(listen)) return std::nullopt;
        } else if (arg == "--tls-cert") {
            if (!value(s.tlsCert)) return std::nullopt;
        } else if (arg == "--tls-key") {
            if (!value(s.tlsKey)) return std::nullopt;
        } else if (arg == "--public-url") {
            if (!value(s.publicUrl)) return std::nullopt;
        } else if (arg == "--plain-http") {
            s.plainHttp = true;
        } else if (arg == "--demo") {
            s.demo = true;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    if (s.dataDir.empty()) {
        error = "--data DIR is required";
        return std::nullopt;
    }
    if (!parseListen(listen, s.listenHost, s.listenPort)) {
        error = "--listen wants HOST:PORT";
        return std::nullopt;
    }
    if (s.plainHttp) {
        if (!s.tlsCert.empty() || !s.tlsKey.empty()) {
            error = "--plain-http and --tls-cert/--tls-key exclude each other";
            return std::nullopt;
        }
        if (!isLoopbackHost(s.listenHost)) {
            error = "--plain-http is only allowed on a loopback address";
            return std::nullopt;
        }
    } else if (s.tlsCert.empty() || s.tlsKey.empty()) {
        error = "HTTPS needs --tls-cert and --tls-key (or --plain-http on loopback)";
        return std::nullopt;
    }
    if (!s.publicUrl.empty() && s.publicUrl.back() == '/') s.publicUrl.pop_back();

    s.timeZone = env("ZARVEL_SERVER_TZ", "Africa/Cairo");
    // Pairs a variable's name with a reference into s. The loop binds the pairs as const, yet
    // assigning to out still writes the Settings field, because constness does not pass through a
    // reference member.
    struct DurationSetting {
        const char* name;
        std::int64_t& out;
    };
    for (const auto& [name, out] :
         {DurationSetting{"ZARVEL_SERVER_TOKEN_LIFETIME", s.tokenLifetimeMs},
          DurationSetting{"ZARVEL_SERVER_LOGIN_WINDOW", s.loginWindowMs},
          DurationSetting{"ZARVEL_SERVER_REGISTER_WINDOW", s.registerWindowMs}}) {
        const std::string text = env(name, "");
        // Empty text leaves the default in place. Other text must parse, so a mistyped value stops
        // the start instead of quietly falling back.
        if (text.empty()) continue;
        const auto v = parseDuration(text);
        if (!v) {
            error = std::string(name) + " wants a length of time such as 30d, 12h, 15m or 90s";
            return std::nullopt;
        }
        out = *v;
    }
    struct CountSetting {
        const char* name;
        int& out;
    };
    for (const auto& [name, out] :
         {CountSetting{"ZARVEL_SERVER_LOGIN_LIMIT_PAIR", s.loginLimitPair},
          CountSetting{"ZARVEL_SERVER_LOGIN_LIMIT_ACCOUNT", s.loginLimitAccount},
          CountSetting{"ZARVEL_SERVER_LOGIN_LIMIT_ADDRESS", s.loginLimitAddress},
          CountSetting{"ZARVEL_SERVER_REGISTER_LIMIT_ADDRESS", s.registerLimitAddress}}) {
        const std::string text = env(name, "");
        if (text.empty()) continue;
        const auto v = parseCount(text);
        if (!v) {
            error = std::string(name) + " wants a whole number from 1 up";
            return std::nullopt;
        }
        out = *v;
    }
    // Filled whether or not --demo was given; s.demo alone records that choice. E-mail addresses
    // and passwords can be replaced through the environment, names and roles cannot.
    s.demoAccounts = {
        {"مدير زارفل", env("ZARVEL_DEMO_ADMIN_EMAIL", "admin@zarvel.test"),
         env("ZARVEL_DEMO_ADMIN_PASSWORD", "zarvel-admin-2026"), "admin"},
        {"أحمد محمود", env("ZARVEL_DEMO_USER_EMAIL", "visitor@zarvel.test"),
         env("ZARVEL_DEMO_USER_PASSWORD", "zarvel-visitor-2026"), "user"},
        {"منى السيد", env("ZARVEL_DEMO_MANAGER_EMAIL", "manager@zarvel.test"),
         env("ZARVEL_DEMO_MANAGER_PASSWORD", "zarvel-manager-2026"), "manager"},
    };
    return s;
}

}  // namespace zs
