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

TEST(Sessions, FailedSignInsAreLimitedPerAccountAndPerAddress) {
    InProcessServer server;
    ASSERT_TRUE(server.start({.adjust = [](zs::Settings& s) {
        s.loginLimitAccount = 3;
        s.loginLimitAddress = 6;
        s.loginWindowMs = 10 * kMinuteMs;
    }}));
    Client c(server.port(), server.caFile());
    ClockShift clock;
    const std::string wrong = "not-the-password";

    // Every request comes from 127.0.0.1, so the address counts all failures.
    struct Step {
        const char* what;
        const char* email;
        std::string password;
        int status;
    };
    const Step steps[] = {
        {"first failure", kVisitorEmail, wrong, 401},
        {"second failure", kVisitorEmail, wrong, 401},
        {"a success forgives the account", kVisitorEmail, kVisitorPassword, 200},
        {"failure 1 of 3", kVisitorEmail, wrong, 401},
        {"failure 2 of 3", kVisitorEmail, wrong, 401},
        {"failure 3 of 3", kVisitorEmail, wrong, 401},
        {"the account is locked, right password or not", kVisitorEmail, kVisitorPassword, 429},
        {"another address fails (sixth from here)", "ghost@zarvel.test", wrong, 401},
        {"the client address is locked for every account", kManagerEmail, kManagerPassword, 429},
    };
    for (const Step& step : steps) {
        Reply r = c.login(step.email, step.password);
        EXPECT_EQ(r.status, step.status) << step.what;
        if (r.status == 429) {
            EXPECT_TRUE(r.hasArabicMessage()) << step.what;
            EXPECT_FALSE(r.json.contains("token"));
            const auto retry = r.headers.find("Retry-After");
            ASSERT_NE(retry, r.headers.end());
            EXPECT_GT(std::stoi(retry->second), 0);
            EXPECT_LE(std::stoi(retry->second), 600);
        }
    }

    // A known and an unknown address fail alike.
    Reply known = c.login(kAdminEmail, wrong);
    EXPECT_EQ(known.status, 429);
    clock.set(10 * kMinuteMs + 1000);
    known = c.login(kAdminEmail, wrong);
    Reply unknown = c.login("nobody@zarvel.test", wrong);
    EXPECT_EQ(known.status, 401);
    EXPECT_EQ(known.body, unknown.body);

    // Once the window has passed the locked account signs in again.
    EXPECT_EQ(c.login(kVisitorEmail, kVisitorPassword).status, 200);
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
