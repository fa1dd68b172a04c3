/*
 * Sends account requests through a test client and checks the status and JSON of each reply:
 * registration, sign-in, profile, sign-out, forgotten password, the password rule and the
 * registration limit. A token taken from one reply is passed back in later calls to show what it
 * opens or no longer opens. Clients come from Shared, except in the limit test, which starts a
 * server of its own with a small limit and a shifted clock. The password rule is checked twice, by
 * calling it directly and then through the registration route.
 */
#include "password_policy.h"
#include "server_fixture.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zt;

namespace {

Json registerBody(const std::string& email, const std::string& password = "secret-pass") {
    // The spaces around the name are deliberate: the reply must carry the name without them.
    return Json{{"name", "  ليلى حسن  "},
                {"email", email},
                {"password", password},
                {"phone", "01005556677"}};
}

}  // namespace

TEST(Accounts, RegisterSignsInAndTheTokenWorks) {
    Client c = Shared::client();
    // Outer spaces and capitals go in here; the reply below must show the address trimmed and in
    // lower case, since that form decides whether an address is taken.
    Reply r = c.post("auth/register", registerBody("  Laila.Hassan@Example.COM "));
    ASSERT_EQ(r.status, 201) << r.body;
    ASSERT_TRUE(r.isJsonType());
    EXPECT_EQ(r.json["success"], true);
    const std::string token = r.json["token"].get<std::string>();
    EXPECT_EQ(token.size(), 64u);  // 256 bits, hex
    const Json& user = r.json["user"];
    EXPECT_EQ(user["name"], "ليلى حسن");
    EXPECT_EQ(user["email"], "laila.hassan@example.com");
    EXPECT_EQ(user["role"], "user");
    EXPECT_EQ(user["phone"], "01005556677");
    // Checks presence alone, so a field whose value is null still passes.
    for (const char* key : {"id", "name", "email", "phone", "avatar_url", "role", "governorate",
                            "city", "created_at", "updated_at"})
        EXPECT_TRUE(user.contains(key)) << key;

    // Registration puts token and user at the top level of its reply, while this route wraps the
    // user in data.
    Reply me = c.get("auth/me", token);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.json["data"]["email"], "laila.hassan@example.com");

    // The same address in another letter case is taken.
    Reply again = c.post("auth/register", registerBody("LAILA.hassan@example.com"));
    EXPECT_EQ(again.status, 422);
    EXPECT_TRUE(again.hasArabicMessage());
}

TEST(Accounts, RegisterRefusesBadFields) {
    Client c = Shared::client();
    struct Case {
        const char* what;
        Json body;
    } cases[] = {
        {"short password",
         Json{{"name", "سامي"}, {"email", "a1@example.com"}, {"password", "12345"}}},
        {"no password", Json{{"name", "سامي"}, {"email", "a2@example.com"}}},
        {"address without @",
         Json{{"name", "سامي"}, {"email", "nobody.example.com"}, {"password", "secret1"}}},
        {"blank name", Json{{"name", "   "}, {"email", "a3@example.com"}, {"password", "secret1"}}},
        {"name not text", Json{{"name", 12}, {"email", "a4@example.com"}, {"password", "secret1"}}},
        {"phone with letters", Json{{"name", "سامي"},
                                    {"email", "a5@example.com"},
                                    {"password", "secret1"},
                                    {"phone", "call me"}}},
    };
    // The row's label goes into each failure message, because the loop reports the same source
    // line for every row.
    for (const auto& tc : cases) {
        Reply r = c.post("auth/register", tc.body);
        EXPECT_EQ(r.status, 422) << tc.what;
        EXPECT_TRUE(r.hasArabicMessage()) << tc.what;
    }
}

TEST(Accounts, LoginWithRightAndWrongPasswords) {
    Client c = Shared::client();
    // The capitals show that sign-in finds the account whatever the letter case, and the reply
    // gives the address as stored.
    Reply ok = c.post("auth/login",
                      Json{{"email", "VISITOR@zarvel.test"}, {"password", kVisitorPassword}});
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_TRUE(ok.json["token"].is_string());
    EXPECT_EQ(ok.json["user"]["email"], kVisitorEmail);

    // A wrong password and an unknown address get the same 401, so the status does not tell which
    // of the two was wrong.
    for (const Json& body :
         {Json{{"email", kVisitorEmail}, {"password", "wrong-password"}},
          Json{{"email", "nobody@zarvel.test"}, {"password", kVisitorPassword}}}) {
        Reply bad = c.post("auth/login", body);
        EXPECT_EQ(bad.status, 401);
        EXPECT_TRUE(bad.hasArabicMessage());
        EXPECT_FALSE(bad.json.contains("token"));
    }
}

TEST(Accounts, ProfileUpdateReplacesTheEditableFields) {
    Client c = Shared::client();
    // Works on a user made for this test, because the calls below change the name and address that
    // other tests would rely on.
    const std::string token = Shared::newUserToken("profile");
    Reply r =
        c.put("auth/profile", Json{{"name", "منير فؤاد"}, {"email", "Mounir@Example.com"}}, token);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json["data"]["name"], "منير فؤاد");
    EXPECT_EQ(r.json["data"]["email"], "mounir@example.com");
    // The body left phone out, and the update replaces the editable fields as a set, so the
    // missing one becomes null.
    EXPECT_TRUE(r.json["data"]["phone"].is_null());
    EXPECT_EQ(r.json["data"]["role"], "user");

    // The token still works after the account's address has changed.
    Reply profile = c.get("auth/profile", token);
    EXPECT_EQ(profile.json["data"]["name"], "منير فؤاد");

    // Someone else's address is refused; a role in the body is ignored.
    Reply taken = c.put("auth/profile", Json{{"name", "منير"}, {"email", kAdminEmail}}, token);
    EXPECT_EQ(taken.status, 422);
    // Sends the address the account already has, which must not count as taken by someone else.
    Reply role =
        c.put("auth/profile",
              Json{{"name", "منير"}, {"email", "mounir@example.com"}, {"role", "admin"}}, token);
    EXPECT_EQ(role.json["data"]["role"], "user");
    // Asks an admin route as well, so the check does not rest on the role shown in the reply.
    EXPECT_EQ(c.get("admin/app-stats", token).status, 403);
}

TEST(Accounts, LogoutRevokesOnlyThatToken) {
    Client c = Shared::client();
    Reply first =
        c.post("auth/login", Json{{"email", kVisitorEmail}, {"password", kVisitorPassword}});
    Reply second =
        c.post("auth/login", Json{{"email", kVisitorEmail}, {"password", kVisitorPassword}});
    const std::string a = first.json["token"], b = second.json["token"];
    // Two sign-ins to one account must give separate tokens; with equal ones the checks below
    // could not tell one session from the other.
    ASSERT_NE(a, b);
    EXPECT_EQ(c.post("auth/logout", std::string(), a).status, 200);
    Reply me = c.get("auth/me", a);
    EXPECT_EQ(me.status, 401);
    EXPECT_TRUE(me.hasArabicMessage());
    EXPECT_EQ(c.get("auth/me", b).status, 200);
    // A revoked token cannot sign out a second time: the call is refused like any other made with
    // it.
    EXPECT_EQ(c.post("auth/logout", std::string(), a).status, 401);
}

TEST(Accounts, ForgotPasswordAnswersTheSameForKnownAndUnknownAddresses) {
    Client c = Shared::client();
    Reply known = c.post("auth/forgot-password", Json{{"email", kVisitorEmail}});
    Reply unknown = c.post("auth/forgot-password", Json{{"email", "ghost@zarvel.test"}});
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(unknown.status, 200);
    // Whole bodies are compared, since any difference in the text would reveal which addresses
    // have accounts.
    EXPECT_EQ(known.body, unknown.body);
    EXPECT_EQ(c.post("auth/forgot-password", Json{{"email", 5}}).status, 422);
}

TEST(Accounts, NewPasswordsMustBeLongUncommonAndNotPersonal) {
    using zs::PasswordVerdict;
    const std::string name = "ليلى حسن", email = "laila.hassan@example.com";
    // Length is judged first and in letters, not bytes: 123456 is TooShort although it is also an
    // obvious choice. Personal matches ignore letter case and see through digit swaps, so h4ss4n
    // is caught as hassan from the address, and the Arabic first name is caught too.
    struct Case {
        std::string password;
        PasswordVerdict verdict;
    } cases[] = {
        {"1234567", PasswordVerdict::TooShort},
        {"كلمة سر", PasswordVerdict::TooShort},  // 7 letters, 13 bytes
        {"123456", PasswordVerdict::TooShort},
        {"password", PasswordVerdict::Common},
        {"Password1", PasswordVerdict::Common},
        {"P@ssw0rd", PasswordVerdict::Common},
        {"12345678", PasswordVerdict::Common},
        {"qwertyuiop", PasswordVerdict::Common},
        {"iloveyou1", PasswordVerdict::Common},
        {"        ", PasswordVerdict::Common},  // eight spaces
        {"aaaaaaaaaa", PasswordVerdict::Common},
        {"abcd1234efgh", PasswordVerdict::Common},
        {"zarvel-2026!", PasswordVerdict::Common},
        {"laila.hassan@example.com", PasswordVerdict::Personal},
        {"Hassan-1984!", PasswordVerdict::Personal},
        {"h4ss4n-river-9", PasswordVerdict::Personal},
        {"ليلى-2024-كود", PasswordVerdict::Personal},
        {std::string(129, 'x'), PasswordVerdict::TooLong},
        {"visit-pass-1", PasswordVerdict::Ok},
        {"correct-horse-battery", PasswordVerdict::Ok},
        {"قمر-بحر-نخيل-7", PasswordVerdict::Ok},
        {"Tq8-mirv-Lopa", PasswordVerdict::Ok},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(zs::checkPassword(tc.password, name, email), tc.verdict) << tc.password;

    // Through registration: the rule's own message, and nothing stored.
    Client c = Shared::client();
    const std::string dataDir = Shared::server().dataDir();
    const std::string before = databaseSnapshot(dataDir);
    struct Refused {
        const char* password;
        const char* message;
    } refused[] = {
        {"1234567", "كلمة المرور 8 أحرف على الأقل"},
        {"password1", "كلمة المرور شائعة أو سهلة التخمين، اختر كلمة مرور أخرى"},
        {"hassan-2024-x", "يجب ألا تحتوي كلمة المرور على اسمك أو بريدك الإلكتروني"},
    };
    for (const auto& tc : refused) {
        Reply r = c.post("auth/register",
                         Json{{"name", name}, {"email", email}, {"password", tc.password}});
        EXPECT_EQ(r.status, 422) << tc.password;
        EXPECT_EQ(r.json["message"], tc.message) << tc.password;
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both snapshots. It must run
    // before the accepted registration below, which does change the database.
    EXPECT_TRUE(databaseSnapshot(dataDir) == before);
    EXPECT_EQ(c.post("auth/register", Json{{"name", name},
                                           {"email", "laila.h.rule@example.com"},
                                           {"password", "visit-pass-1"}})
                  .status,
              201);
}

TEST(Accounts, RegistrationsAreLimitedPerAddress) {
    InProcessServer server;
    ASSERT_TRUE(server.start({.adjust = [](zs::Settings& s) {
        s.registerLimitAddress = 3;
        s.registerWindowMs = 60 * kMinuteMs;
    }}));
    Client c(server.port(), server.caFile());
    ClockShift clock;
    // Counts up on each call so every registration uses a new email; a repeated one would be
    // refused as taken. The 429 replies therefore cannot come from a count kept per email.
    int n = 0;
    auto reg = [&] {
        return c.post("auth/register",
                      Json{{"name", "سامي علي"},
                           {"email", "crowd" + std::to_string(++n) + "@example.com"},
                           {"password", "visit-pass-1"}});
    };
    // Times are absolute offsets, so a row may step back. Registrations at 0, 30 and 40 minutes
    // fill the limit of 3, and the one at 41 is refused. At 60 minutes and 1 second the first has
    // expired, leaving 30 and 40 and room for one more; a second later it is full again. Had the
    // refused form or the refused fourth call counted, a later 201 row would get 429.
    struct Step {
        const char* what;
        std::int64_t atMs;
        std::function<Reply()> call;
        int status;
    } steps[] = {
        {"first", 0, reg, 201},
        {"second", 30 * kMinuteMs, reg, 201},
        {"a refused form does not count", 0,
         [&] {
             return c.post("auth/register", Json{{"name", "سامي"}, {"email", "x@example.com"}});
         },
         422},
        {"third", 40 * kMinuteMs, reg, 201},
        {"fourth within the hour", 41 * kMinuteMs, reg, 429},
        {"sign-in is not affected", 41 * kMinuteMs,
         [&] { return c.login(kVisitorEmail, kVisitorPassword); }, 200},
        {"the first has left the window", 60 * kMinuteMs + 1000, reg, 201},
        {"the next waits for the second", 60 * kMinuteMs + 2000, reg, 429},
    };
    for (const Step& step : steps) {
        clock.set(step.atMs);
        Reply r = step.call();
        EXPECT_EQ(r.status, step.status) << step.what << ": " << r.body;
        // 3600 is the 60-minute window in seconds.
        if (r.status == 429) expectTooMany(r, 3600, step.what);
    }
}
