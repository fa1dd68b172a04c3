// Tokens that expire and are kept alive by use, and the limit on failed
// sign-ins. The server runs in this process so that its clock can be stepped.
#include "database.h"
#include "server_fixture.h"
#include "settings.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

std::int64_t tokenRows(InProcessServer& server) {
    auto lease = server.database().acquire();
    auto q = (*lease)->prepare("SELECT COUNT(*) FROM tokens");
    q.step();
    return q.integer(0);
}

std::int64_t devices(Client& c, const std::string& staffToken) {
    Reply r = c.get("admin/app-stats", staffToken);
    EXPECT_EQ(r.status, 200) << r.body;
    return r.json["data"]["devices"].get<std::int64_t>();
}

}  // namespace

TEST(Sessions, TokensExpireAfterTheirLastUseAndOnlyLiveOnesCount) {
    InProcessServer server;
    ASSERT_TRUE(server.start({}));
    Client c(server.port(), server.caFile());
    ClockShift clock;

    // A (kept in use) and B (left alone) sign in on day 0; the lifetime is 30 days.
    const std::string a = c.login(kVisitorEmail, kVisitorPassword).json["token"];
    const std::string b = c.login(kVisitorEmail, kVisitorPassword).json["token"];
    ASSERT_EQ(tokenRows(server), 2);

    clock.set(29 * kDayMs);
    EXPECT_EQ(c.get("auth/me", a).status, 200);

    clock.set(31 * kDayMs);
    EXPECT_EQ(c.get("auth/me", a).status, 200) << "used on day 29, so alive on day 31";
    Reply expired = c.get("auth/me", b);
    EXPECT_EQ(expired.status, 401);
    EXPECT_TRUE(expired.hasArabicMessage());
    EXPECT_EQ(c.post("bookings", Json{{"property_id", "1"}}, b).status, 401);

    // A sign-in clears out the expired token; the figure counts A and the admin.
    const std::string admin = c.login(kAdminEmail, kAdminPassword).json["token"];
    EXPECT_EQ(tokenRows(server), 2);
    EXPECT_EQ(devices(c, admin), 2);

    // A was last used on day 31: still counted a minute before day 61, not
    // after, while the admin's own requests keep the admin's token alive.
    clock.set(61 * kDayMs - kMinuteMs);
    EXPECT_EQ(devices(c, admin), 2);
    clock.set(61 * kDayMs + kMinuteMs);
    EXPECT_EQ(devices(c, admin), 1);
    EXPECT_EQ(c.get("auth/me", a).status, 401);
}

TEST(Sessions, FailedSignInsSlowDownPerAddressAndAccountWithoutLockingTheUserOut) {
    InProcessServer server;
    ASSERT_TRUE(server.start({.adjust = [](zs::Settings& s) {
        s.loginLimitPair = 3;
        s.loginLimitAccount = 6;
        s.loginLimitAddress = 4;
        s.loginWindowMs = 10 * kMinuteMs;
    }}));
    ClockShift clock;
    const std::string wrong = "not-the-password";
    // Each client address is its own loopback address.
    auto login = [&](const char* from, const std::string& email, const std::string& password) {
        RawConnection c(server.port(), server.caFile(), from);
        return c.request("POST", "/api/v1/auth/login",
                         Json{{"email", email}, {"password", password}}.dump());
    };
    const char *a = "127.0.0.2", *b = "127.0.0.3", *c = "127.0.0.4", *d = "127.0.0.5";
    struct Step {
        const char* what;
        const char* from;
        std::string email;
        std::string password;
        int status;
    };
    const Step steps[] = {
        {"A guesses once", a, kVisitorEmail, wrong, 401},
        {"A guesses twice", a, kVisitorEmail, wrong, 401},
        {"A guesses three times", a, kVisitorEmail, wrong, 401},
        {"A is slowed down", a, kVisitorEmail, wrong, 429},
        {"A is slowed down for the right password too", a, kVisitorEmail, kVisitorPassword, 429},
        {"the user signs in from B all the same", b, kVisitorEmail, kVisitorPassword, 200},
        {"B mistypes", b, kVisitorEmail, wrong, 401},
        {"B signs in, forgiving only B's mistake", b, kVisitorEmail, kVisitorPassword, 200},
        {"A is still slowed down", a, kVisitorEmail, kVisitorPassword, 429},
        {"C guesses", c, kVisitorEmail, wrong, 401},
        {"C guesses again", c, kVisitorEmail, wrong, 401},
        {"C guesses a third time: six for the account", c, kVisitorEmail, wrong, 401},
        {"the account's ceiling holds for a new address", d, kVisitorEmail, kVisitorPassword, 429},
        {"other accounts are untouched", d, kManagerEmail, kManagerPassword, 200},
        {"D tries many accounts", d, "ghost1@zarvel.test", wrong, 401},
        {"D tries many accounts 2", d, "ghost2@zarvel.test", wrong, 401},
        {"D tries many accounts 3", d, "ghost3@zarvel.test", wrong, 401},
        {"D tries many accounts 4", d, "ghost4@zarvel.test", wrong, 401},
        {"D is slowed down for every account", d, kAdminEmail, kAdminPassword, 429},
        {"while B is not", b, kAdminEmail, kAdminPassword, 200},
    };
    for (const Step& step : steps) {
        Reply r = login(step.from, step.email, step.password);
        EXPECT_EQ(r.status, step.status) << step.what << ": " << r.body;
        if (r.status == 429) expectTooMany(r, 600, step.what);
    }

    // A known and an unknown address fail alike; once the window has passed
    // the account signs in from anywhere again.
    clock.set(10 * kMinuteMs + 1000);
    Reply known = login(a, kAdminEmail, wrong);
    Reply unknown = login(a, "nobody@zarvel.test", wrong);
    EXPECT_EQ(known.status, 401);
    EXPECT_EQ(known.body, unknown.body);
    EXPECT_EQ(login(d, kVisitorEmail, kVisitorPassword).status, 200);
    EXPECT_EQ(login(a, kVisitorEmail, kVisitorPassword).status, 200);
}

TEST(Sessions, DurationSettingsRead) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> ms;
    } cases[] = {
        {"30d", 30 * kDayMs},
        {"12h", 12 * 60 * kMinuteMs},
        {"15m", 15 * kMinuteMs},
        {"90s", 90000},
        {"90", 90000},
        {"", std::nullopt},
        {"d", std::nullopt},
        {"0s", std::nullopt},
        {"-1d", std::nullopt},
        {"1.5h", std::nullopt},
        {"2w", std::nullopt},
        {"30 d", std::nullopt},
        {"99999999999d", std::nullopt},
    };
    for (const auto& tc : cases) EXPECT_EQ(zs::parseDuration(tc.text), tc.ms) << tc.text;
}
