/*
 * Runs the server as a separate process and checks what only starting, stopping and restarting it
 * can show. start() returning false stands for a refused launch, and stop() returning 0 for a
 * clean end. Most launches use plain HTTP without demo data, a combination the first test shows to
 * work, so where one setting is added and the start fails, that setting is to blame.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>

using namespace zt;

TEST(Process, PlainHttpOnlyOnLoopback) {
    ServerLauncher refused;
    EXPECT_FALSE(refused.start({.demo = false, .plainHttp = true, .listen = "0.0.0.0:0"}));

    ServerLauncher plain;
    ASSERT_TRUE(plain.start({.demo = false, .plainHttp = true}));
    // rfind with position 0 can match only at the beginning, so this is a test for the prefix. The
    // port after it differs from run to run.
    EXPECT_EQ(plain.firstLine().rfind("listening on http://127.0.0.1:", 0), 0u);
    httplib::Client cli("127.0.0.1", plain.port());
    auto r = cli.Get("/api/v1/public/stations");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(Json::parse(r->body)["data"], Json::array());  // no demo data asked for
    EXPECT_EQ(plain.stop(), 0);                              // SIGTERM ends it cleanly
}

TEST(Process, DemoDataIsSeededOnceAndKept) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("zarvel-seed-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string userToken;
    {
        ServerLauncher s;
        ASSERT_TRUE(s.start({.dataDir = dir}));
        Client c(s.port(), s.caFile());
        // Adds an account that the demo data does not have, so a second start that seeded afresh
        // would lose it and change the snapshot.
        Reply r = c.post("auth/register", Json{{"name", "زائر دائم"},
                                               {"email", "stay@example.com"},
                                               {"password", "river-lamp-4821"}});
        ASSERT_EQ(r.status, 201);
        userToken = r.json["token"];
        EXPECT_EQ(s.stop(), 0);
    }
    // Taken between the two servers, as the later one is taken after the second has stopped, so no
    // server is writing during either.
    const std::string before = databaseSnapshot(dir);
    {
        ServerLauncher s;
        ASSERT_TRUE(s.start({.dataDir = dir}));
        Client c(s.port(), s.caFile());
        EXPECT_EQ(c.get("auth/me", userToken).status, 200);  // tokens survive a restart
        EXPECT_EQ(s.stop(), 0);
    }
    EXPECT_TRUE(databaseSnapshot(dir) == before);
    std::filesystem::remove_all(dir);
}

TEST(Process, UnknownTimeZoneIsRefused) {
    ServerLauncher s;
    EXPECT_FALSE(
        s.start({.demo = false, .plainHttp = true, .env = {{"ZARVEL_SERVER_TZ", "Mars/Olympus"}}}));
}

TEST(Process, StopRightAfterTheListeningLineEndsCleanly) {
    // The signal can arrive before the accept loop runs; it must not be lost.
    for (int i = 0; i < 5; ++i) {
        // A new server each round, because whether the signal comes before the accept loop depends
        // on timing and one round might miss it.
        ServerLauncher s;
        ASSERT_TRUE(s.start({.demo = false, .plainHttp = true}));
        EXPECT_EQ(s.stop(), 0) << "round " << i;
    }
}

TEST(Process, SessionSettingsOfTheWrongFormAreRefused) {
    const std::pair<const char*, const char*> bad[] = {
        {"ZARVEL_SERVER_TOKEN_LIFETIME", "soon"},
        {"ZARVEL_SERVER_LOGIN_WINDOW", "0m"},
        {"ZARVEL_SERVER_LOGIN_LIMIT_ACCOUNT", "0"},
        {"ZARVEL_SERVER_LOGIN_LIMIT_ADDRESS", "many"},
    };
    // Each bad value is tried alone, so that one refusal cannot hide another value being accepted.
    for (const auto& [name, value] : bad) {
        ServerLauncher s;
        EXPECT_FALSE(s.start({.demo = false, .plainHttp = true, .env = {{name, value}}})) << name;
    }
    ServerLauncher s;
    EXPECT_TRUE(s.start({.demo = false,
                         .plainHttp = true,
                         .env = {{"ZARVEL_SERVER_TOKEN_LIFETIME", "12h"},
                                 {"ZARVEL_SERVER_LOGIN_LIMIT_ACCOUNT", "10"}}}));
}
