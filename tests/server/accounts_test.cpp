/*
 * Exercises registration, login, profile, logout and password-reset requests through the test
 * client, judging them by status, JSON fields and error text. Registering or logging in yields a
 * token, and later calls pass it as their last argument to act as that account. The cases need the
 * visitor and admin accounts to exist already, and the addresses they claim to be free, since a
 * taken address is answered with 422.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// The name is padded with two spaces on each side so that the registration case can see the server
// trim it.
Json registerBody(const std::string& email, const std::string& password = "secret-pass") {
    return Json{{"name", "  ليلى حسن  "},
                {"email", email},
                {"password", password},
                {"phone", "01005556677"}};
}

}  // namespace

TEST(Accounts, RegisterSignsInAndTheTokenWorks) {
    Client c = Shared::client();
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
    // contains() passes on a null value too, so this fixes which keys a client can count on, not
    // what they hold.
    for (const char* key : {"id", "name", "email", "phone", "avatar_url", "role", "governorate",
                            "city", "created_at", "updated_at"})
        EXPECT_TRUE(user.contains(key)) << key;

    // No login call comes between, so this shows that the token from registration is a working
    // session by itself.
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
    // Each row breaks one rule and keeps the other fields valid. The addresses differ so that a
    // row accepted by mistake cannot hide a later one behind the 422 for a taken address.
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
    for (const auto& tc : cases) {
        Reply r = c.post("auth/register", tc.body);
        EXPECT_EQ(r.status, 422) << tc.what;
        EXPECT_TRUE(r.hasArabicMessage()) << tc.what;
    }
}

TEST(Accounts, LoginWithRightAndWrongPasswords) {
    Client c = Shared::client();
    // The address is sent partly in capitals, so login has to fold case just as registration does.
    Reply ok = c.post("auth/login",
                      Json{{"email", "VISITOR@zarvel.test"}, {"password", kVisitorPassword}});
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_TRUE(ok.json["token"].is_string());
    EXPECT_EQ(ok.json["user"]["email"], kVisitorEmail);

    // The first row is a known address with a wrong password, the second an unknown address with a
    // password that is right for another account. Both must end in the same 401.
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
    const std::string token = Shared::newUserToken("profile");
    Reply r =
        c.put("auth/profile", Json{{"name", "منير فؤاد"}, {"email", "Mounir@Example.com"}}, token);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json["data"]["name"], "منير فؤاد");
    EXPECT_EQ(r.json["data"]["email"], "mounir@example.com");
    // The body had no phone, and the field reads back as null.
    EXPECT_TRUE(r.json["data"]["phone"].is_null());
    EXPECT_EQ(r.json["data"]["role"], "user");

    Reply profile = c.get("auth/profile", token);
    EXPECT_EQ(profile.json["data"]["name"], "منير فؤاد");

    // Someone else's address is refused; a role in the body is ignored.
    Reply taken = c.put("auth/profile", Json{{"name", "منير"}, {"email", kAdminEmail}}, token);
    EXPECT_EQ(taken.status, 422);
    // The user's own current address is sent again here and must not count as taken.
    Reply role =
        c.put("auth/profile",
              Json{{"name", "منير"}, {"email", "mounir@example.com"}, {"role", "admin"}}, token);
    EXPECT_EQ(role.json["data"]["role"], "user");
    // Tries a staff endpoint as well, so the unchanged role is shown by what the token may do and
    // not just by the reply.
    EXPECT_EQ(c.get("admin/app-stats", token).status, 403);
}

// Two logins to one account must give two separate sessions. Ending the first leaves the second
// usable, and a second logout with the ended token is a 401, not a repeated success.
TEST(Accounts, LogoutRevokesOnlyThatToken) {
    Client c = Shared::client();
    Reply first =
        c.post("auth/login", Json{{"email", kVisitorEmail}, {"password", kVisitorPassword}});
    Reply second =
        c.post("auth/login", Json{{"email", kVisitorEmail}, {"password", kVisitorPassword}});
    const std::string a = first.json["token"], b = second.json["token"];
    ASSERT_NE(a, b);
    EXPECT_EQ(c.post("auth/logout", std::string(), a).status, 200);
    Reply me = c.get("auth/me", a);
    EXPECT_EQ(me.status, 401);
    EXPECT_TRUE(me.hasArabicMessage());
    EXPECT_EQ(c.get("auth/me", b).status, 200);
    EXPECT_EQ(c.post("auth/logout", std::string(), a).status, 401);
}

TEST(Accounts, ForgotPasswordAnswersTheSameForKnownAndUnknownAddresses) {
    Client c = Shared::client();
    Reply known = c.post("auth/forgot-password", Json{{"email", kVisitorEmail}});
    Reply unknown = c.post("auth/forgot-password", Json{{"email", "ghost@zarvel.test"}});
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(unknown.status, 200);
    // The whole bodies are compared, so any difference in wording or fields between a known and an
    // unknown address fails.
    EXPECT_EQ(known.body, unknown.body);
    EXPECT_EQ(c.post("auth/forgot-password", Json{{"email", 5}}).status, 422);
}
