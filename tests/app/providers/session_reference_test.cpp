// The session against the real reference server over HTTPS: signing out revokes
// the token on the server, not only on this machine.
#include <gtest/gtest.h>

#include "api_test_support.h"
#include "app/providers/auth_provider.h"
#include "reference_server.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// A reference server of its own and a signed-out session against it.
class SessionAgainstReferenceServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
        ApiService::setInstance(makeApi(server.baseUrl(), 20000, testAuthority()));
        AuthNotifier::setInstance(std::make_unique<AuthNotifier>());
    }

    ReferenceServer server;
};

}  // namespace

TEST_F(SessionAgainstReferenceServer, LogoutRevokesTheTokenOnTheServer) {
    AuthNotifier& auth = authProvider();
    bool done = false;
    const auto visitor = ReferenceServer::visitorAccount();
    auth.login(visitor.email, visitor.password, nullptr, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    ASSERT_TRUE(auth.state().isAuthenticated()) << qPrintable(auth.state().error.value_or(""));
    const QString token = auth.state().token.value_or("");
    ASSERT_FALSE(token.isEmpty());
    EXPECT_TRUE(getSync(ApiService::instance(), "auth/me").ok());

    done = false;
    auth.logout(nullptr, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    EXPECT_FALSE(auth.state().isAuthenticated());

    // The old token no longer opens the account.
    voidSync([&](auto finish) { keyringStore()->write("auth_token", token, nullptr, finish); });
    const auto me = getSync(ApiService::instance(), "auth/me");
    ASSERT_FALSE(me.ok());
    EXPECT_FALSE(apiMessage(me.error()).startsWith("<")) << "not a backend refusal";
    voidSync([&](auto finish) { keyringStore()->remove("auth_token", nullptr, finish); });
}

// The app is Arabic: a refused sign-in shows the server's own Arabic words, on a
// machine of any language (Qt alone would ask the server for the system's).
TEST_F(SessionAgainstReferenceServer, AFailedSignInShowsTheServersArabicText) {
    AuthNotifier& auth = authProvider();
    bool done = false;
    auth.login(ReferenceServer::visitorAccount().email, "not the password", nullptr,
               [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    EXPECT_FALSE(auth.state().isAuthenticated());
    EXPECT_EQ(auth.state().error.value_or(""),
              QStringLiteral("البريد الإلكتروني أو كلمة المرور غير صحيحة"));
}
