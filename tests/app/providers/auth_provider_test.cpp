// The sign-in session against a loopback backend, with the token in the keyring.
#include "app/providers/auth_provider.h"

#include <gtest/gtest.h>

#include "api_test_support.h"
#include "toolkit/platform/services.h"
#include "toolkit/state/provider.h"

using namespace zarvel::testing;
using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// The outer optional records whether the keyring has answered, the inner one whether it holds a
// token. A finished read with no entry therefore comes back as nullopt instead of looking like a
// read still under way.
std::optional<QString> storedToken() {
    std::optional<tk::Result<std::optional<QString>>> out;
    keyringStore()->read("auth_token", nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); });
    return out->get();
}

void storeToken(const QString& token) {
    voidSync([&](auto done) { keyringStore()->write("auth_token", token, nullptr, done); });
}

// Gives each test its own loopback server, a session in its starting state and a keyring without
// the token. Sign-in replies are left to the tests; only the profile and logout routes have a
// default.
class AuthTest : public ::testing::Test {
protected:
    // The server must be running before its address is handed to the API service. The token is
    // removed before the new session is installed, because the keyring entry would otherwise carry
    // over from the test before.
    void SetUp() override {
        server.on("GET", "/api/v1/auth/me",
                  Reply{200, R"({"data": {"id": 1, "name": "Ali Hassan"}})"});
        server.on("POST", "/api/v1/auth/logout", Reply{200, "{}"});
        server.start();
        useBackend(server.baseUrl());
        voidSync([&](auto done) { keyringStore()->remove("auth_token", nullptr, done); });
        AuthNotifier::setInstance(std::make_unique<AuthNotifier>());
    }
    // Swaps only the API service and leaves the session as it is, so a test can sign in first and
    // then lose its backend.
    void useBackend(const QString& base) { ApiService::setInstance(makeApi(base)); }
    static AuthNotifier& auth() { return authProvider(); }

    // Runs one whole sign-in with the given reply, which replaces the earlier one for the route,
    // so a test can call it repeatedly. The ASSERT leaves only this helper when it fails; the
    // calling test goes on.
    void login(const char* reply, int status = 200) {
        server.on("POST", "/api/v1/auth/login", Reply{status, reply});
        bool done = false;
        auth().login("a@b.c", " pass ", nullptr, [&] { done = true; });
        // Checked before waiting, so the session must switch to authenticating within the call
        // itself and not when the reply arrives.
        EXPECT_EQ(auth().state().status, AuthStatus::authenticating);
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    // The optional keeps a false answer apart from no answer yet. If the wait runs out, the
    // expectation fails and the caller still gets a plain false.
    bool tryAutoLogin() {
        std::optional<bool> restored;
        auth().tryAutoLogin(nullptr, [&](bool r) { restored = r; });
        EXPECT_TRUE(waitUntil([&] { return restored.has_value(); }));
        return restored.value_or(false);
    }

    LoopbackServer server;
};

TEST_F(AuthTest, LoginStoresTheTokenAndSendsThePasswordUnchanged) {
    // Both token keys are present with different values, so this also pins that "token" wins over
    // "access_token". The spaces around the password must reach the server, since trimming them
    // would change what the user typed.
    login(R"({"token": "t1", "access_token": "other", "user": {"id": 3, "name": "Ali"}})");
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_TRUE(auth().state().isAuthenticated());
    EXPECT_EQ(auth().state().user->name, "Ali");
    EXPECT_EQ(auth().state().token, QString("t1"));
    EXPECT_EQ(storedToken(), QString("t1"));
    // Both sides are compared as parsed JSON, so the order of the keys plays no part here.
    EXPECT_EQ(json::parse(server.requests().back().body),
              (json{{"email", "a@b.c"}, {"password", " pass "}}));
}

TEST_F(AuthTest, AccessTokenIsUsedWhenTokenIsAbsentOrNull) {
    // A null "token" must not count as found, or the session would end up without the usable
    // "access_token".
    login(R"({"token": null, "access_token": "acc", "user": {"id": 3}})");
    EXPECT_EQ(auth().state().token, QString("acc"));
    EXPECT_EQ(storedToken(), QString("acc"));
}

TEST_F(AuthTest, NoTokenKeyButAUserSignsInWithoutStoringAnything) {
    storeToken("earlier");
    login(R"({"user": {"id": 4, "name": "Mona"}})");
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth().state().user->name, "Mona");
    // The session's token is empty text, not absent. Code that tests only whether a token is
    // present would take this session to have one.
    EXPECT_EQ(auth().state().token, QString(""));
    EXPECT_EQ(storedToken(), QString("earlier"))
        << "an empty token does not replace the stored one";
}

// Being authenticated does not guarantee a user, so code that shows the name has to check for one
// first.
TEST_F(AuthTest, NoUserSignsInWithoutAUser) {
    login(R"({"token": "t"})");
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_FALSE(auth().state().user.has_value());
}

TEST_F(AuthTest, AWrongPasswordEndsInErrorWithTheServersTextAndKeepsTheUser) {
    login(R"({"token": "t1", "user": {"id": 3, "name": "Ali"}})");
    // The second attempt fails on top of a live session. Only status and error change; user and
    // token stay in the state, so the error status does not mean that the session data is gone.
    login(R"({"message": "البريد أو كلمة المرور غير صحيحة"})", 401);
    EXPECT_EQ(auth().state().status, AuthStatus::error);
    EXPECT_EQ(auth().state().error, QString("البريد أو كلمة المرور غير صحيحة"));
    ASSERT_TRUE(auth().state().user.has_value());
    EXPECT_EQ(auth().state().user->name, "Ali");
    EXPECT_EQ(auth().state().token, QString("t1"));
    EXPECT_EQ(storedToken(), QString("t1")) << "a 401 does not touch the stored token";

    // The next attempt clears the error while it runs.
    login(R"({"token": "t2"})");
    EXPECT_FALSE(auth().state().error.has_value());
}

TEST_F(AuthTest, MalformedSignInRepliesGiveTheGenericText) {
    // The replies fail at different points: the body is not an object, the token is not text, the
    // user is not an object. Only the last gets past the token, which is written to the keyring
    // before the user is read, so "kept" is what remains.
    for (const char* reply : {R"([1])", R"({"token": 5})", R"({"token": "kept", "user": "Ali"})"}) {
        login(reply);
        EXPECT_EQ(auth().state().status, AuthStatus::error) << reply;
        EXPECT_EQ(auth().state().error, QString("حدث خطأ غير متوقع")) << reply;
    }
    EXPECT_EQ(storedToken(), QString("kept"))
        << "a token stored before the user failed to read stays";
}

TEST_F(AuthTest, RegisterSendsThePhoneOnlyWhenGiven) {
    server.on("POST", "/api/v1/auth/register", Reply{200, R"({"token": "r", "user": {"id": 9}})"});
    bool done = false;
    // A missing phone leaves the key out of the body, while an empty one is sent as empty text;
    // the two are not interchangeable.
    auth().register_("Ali", "a@b.c", "pw", std::nullopt, nullptr, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(json::parse(server.requests().back().body).contains("phone"));
    // Without this reset the next wait would end at once, and the last request seen could still be
    // the first registration.
    done = false;
    auth().register_("Ali", "a@b.c", "pw", QString(""), nullptr, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(json::parse(server.requests().back().body)["phone"], "");
    // The body goes out with its keys in the order the backend documents.
    EXPECT_EQ(server.requests().back().body,
              R"({"name":"Ali","email":"a@b.c","password":"pw","phone":""})");
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
}

TEST_F(AuthTest, TryAutoLoginReadsWrappedAndBareUsers) {
    EXPECT_FALSE(tryAutoLogin()) << "no stored token";
    // With nothing stored the answer must come without asking the backend, hence no request at
    // all.
    EXPECT_EQ(server.count("GET", "/api/v1/auth/me"), 0);

    storeToken("saved");
    EXPECT_TRUE(tryAutoLogin());
    EXPECT_EQ(auth().state().user->name, "Ali Hassan");
    EXPECT_EQ(auth().state().token, QString("saved"));
    EXPECT_EQ(server.requests().back().headers.at("authorization"), "Bearer saved");

    // The fixture's reply wraps the user in "data"; this one is the bare object. No token is
    // stored again in between, so the second success also shows that a successful restore leaves
    // the keyring entry in place.
    server.on("GET", "/api/v1/auth/me", Reply{200, R"({"id": 2, "username": "mona"})"});
    EXPECT_TRUE(tryAutoLogin());
    EXPECT_EQ(auth().state().user->name, "mona");
}

TEST_F(AuthTest, TryAutoLoginFailureOfAnyKindDeletesTheToken) {
    struct Case {
        int status;
        const char* body;
    };
    // Only the first case is a refusal. The other two answer 200 with something that cannot be
    // read as a user, and they must end the same way.
    for (const Case c : {Case{401, R"({"message": "x"})"}, Case{200, R"({"data": [1]})"},
                         Case{200, R"({"name": 5})"}}) {
        storeToken("saved");
        // The previous round ended signed out, so each round signs in again. That way the checks
        // below prove that the user is cleared, not merely that there never was one.
        login(R"({"token": "saved", "user": {"id": 1}})");
        server.on("GET", "/api/v1/auth/me", Reply{c.status, c.body});
        EXPECT_FALSE(tryAutoLogin()) << c.body;
        EXPECT_EQ(storedToken(), std::nullopt) << c.body;
        EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
        EXPECT_FALSE(auth().state().user.has_value());
    }
}

TEST_F(AuthTest, TryAutoLoginWithTheBackendUnreachable) {
    storeToken("saved");
    // A connection that fails is treated like a refused token: the stored one is deleted and the
    // user has to sign in again.
    useBackend(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort()));
    EXPECT_FALSE(tryAutoLogin());
    EXPECT_EQ(storedToken(), std::nullopt);
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
}

TEST_F(AuthTest, LogoutWithTheBackendUnreachableStillSignsOut) {
    login(R"({"token": "t1", "user": {"id": 3}})");
    // Switched only after signing in, because the sign-in needs the working server. The logout
    // request then fails, yet the keyring and the state must still be cleared and the callback
    // must run.
    useBackend(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort()));
    bool done = false;
    auth().logout(nullptr, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(storedToken(), std::nullopt);
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);
    EXPECT_FALSE(auth().state().token.has_value());
}

TEST_F(AuthTest, ForgotPasswordFailureThenSuccessKeepsTheFirstMessage) {
    server.on("POST", "/api/v1/auth/forgot-password",
              Reply{404, R"({"message": "البريد غير مسجل"})"});
    std::optional<bool> first, second;
    auth().forgotPassword("x@y.z", nullptr, [&](bool ok) { first = ok; });
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_FALSE(*first);
    EXPECT_EQ(auth().state().error, QString("البريد غير مسجل"));
    // The failure sets an error text but leaves the status alone, unlike a failed sign-in, which
    // moves it to error.
    EXPECT_EQ(auth().state().status, AuthStatus::unauthenticated);

    server.on("POST", "/api/v1/auth/forgot-password", Reply{200, "{}"});
    auth().forgotPassword("x@y.z", nullptr, [&](bool ok) { second = ok; });
    ASSERT_TRUE(waitUntil([&] { return second.has_value(); }));
    EXPECT_TRUE(*second);
    // Success does not clear the earlier message, so a screen must go by the callback's answer and
    // not by the presence of an error.
    EXPECT_EQ(auth().state().error, QString("البريد غير مسجل"));
}

TEST_F(AuthTest, UpdateProfileReplacesTheUserOrSetsTheError) {
    login(R"({"token": "t1", "user": {"id": 3, "name": "Ali"}})");
    server.on("PUT", "/api/v1/auth/profile", Reply{200, R"({"data": {"id": 3, "name": "Ali H"}})"});
    std::optional<bool> ok;
    // The fields go out as given, but the new user is taken from the reply's "data" and not from
    // what was sent.
    auth().updateProfile(json{{"name", "Ali H"}, {"email", "a@b.c"}}, nullptr,
                         [&](bool r) { ok = r; });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(auth().state().user->name, "Ali H");
    EXPECT_EQ(json::parse(server.requests().back().body),
              (json{{"name", "Ali H"}, {"email", "a@b.c"}}));

    server.on("PUT", "/api/v1/auth/profile", Reply{422, R"({"message": "البريد مستخدم"})"});
    // Emptied so that the second wait cannot be satisfied by the first answer.
    ok.reset();
    auth().updateProfile(json{{"name", "X"}}, nullptr, [&](bool r) { ok = r; });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(auth().state().error, QString("البريد مستخدم"));
    // A refused update leaves the user signed in with the old record; only the error text tells
    // that something went wrong.
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth().state().user->name, "Ali H");
}

TEST_F(AuthTest, AClosedScreenIsNotCalledButTheStateStillChanges) {
    server.on("POST", "/api/v1/auth/login", Reply{200, R"({"token": "t9"})"});
    bool called = false;
    int changes = 0;
    QObject watcher;
    // Connected before the sign-in starts, because the first change is announced within the login
    // call and would otherwise be missed.
    QObject::connect(&auth(), &AuthNotifier::changed, &watcher, [&] { ++changes; });
    {
        // The screen is the callback's context and dies at the end of this block, before the test
        // waits for the reply. The callback must then be dropped while the session still handles
        // the reply.
        QObject screen;
        auth().login("a@b.c", "pw", &screen, [&] { called = true; });
    }
    ASSERT_TRUE(waitUntil([&] { return auth().state().isAuthenticated(); }));
    EXPECT_FALSE(called);
    EXPECT_EQ(changes, 2);  // authenticating, then authenticated
}

TEST(AuthStateCopy, KeepsTheTokenAndClearsTheErrorOnRequest) {
    AuthState state;
    state.token = "t";
    state.error = "e";
    // The call passes an error text together with the flag to clear it, and the flag wins: "new"
    // does not reach the copy. The token is not passed and so carries over.
    const AuthState copy =
        state.copyWith(AuthStatus::authenticating, std::nullopt, QString("new"), true);
    EXPECT_EQ(copy.status, AuthStatus::authenticating);
    EXPECT_FALSE(copy.error.has_value());
    EXPECT_EQ(copy.token, QString("t"));
    // Without arguments the copy keeps what was there, and the clearing above has not touched the
    // original.
    EXPECT_EQ(state.copyWith().error, QString("e"));
}

}  // namespace
