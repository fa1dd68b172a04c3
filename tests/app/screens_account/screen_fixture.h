// A loopback backend with fixed replies, the shared ApiService aimed at it, and
// a real router over the route map, shown offscreen at a phone-like size.
#pragma once

#include <QAbstractButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "api_test_support.h"
#include "app/providers/auth_provider.h"
#include "app/router/app_router.h"
#include "shots.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/message_bar.h"

namespace zarvel::testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.on("POST", "/api/v1/auth/logout", Reply{200, "{}"});
        server.on("GET", "/api/v1/bookings", Reply{200, R"({"data": []})"});
        server.start();
        app::ApiService::setInstance(makeApi(server.baseUrl()));
        voidSync([&](auto done) { keyringStore()->remove("auth_token", nullptr, done); });
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
    }
    void TearDown() override {
        router.reset();
        tk::clearAllSources();
    }

    // Shows `location` in a fresh router and returns its page (the inner page of a shell).
    template <class Screen>
    Screen* open(const QString& location) {
        router.reset(app::createRouter(location));
        router->resize(420, 900);
        router->show();
        QWidget* page =
            router->currentInnerPage() ? router->currentInnerPage() : router->currentPage();
        auto* screen = qobject_cast<Screen*>(page);
        EXPECT_NE(screen, nullptr) << "no screen at " << location.toStdString();
        return screen;
    }

    // Signs in through the session with a user of the given role and phone.
    void signIn(const std::string& role = "user", const std::string& extra = "") {
        server.on(
            "POST", "/api/v1/auth/login",
            Reply{
                200,
                R"({"token": "tok", "user": {"id": 9, "name": "Mona Adel", "email": "mona@x.eg", "role": ")" +
                    role + "\"" + extra + "}}"});
        bool done = false;
        app::authProvider().login("mona@x.eg", "secret1", nullptr, [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        ASSERT_TRUE(app::authProvider().state().isAuthenticated());
        server.clearRecords();
    }

    static void type(tk::TextField* field, const QString& text) { field->setText(text); }
    static void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The JSON bodies the backend received for METHOD path.
    std::vector<nlohmann::json> bodies(const std::string& method, const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (const auto& request : server.requests())
            if (request.method == method && request.path == path)
                out.push_back(request.body.empty() ? nlohmann::json()
                                                   : nlohmann::json::parse(request.body));
        return out;
    }

    LoopbackServer server;
    std::unique_ptr<tk::Router> router;
};

}  // namespace zarvel::testing
