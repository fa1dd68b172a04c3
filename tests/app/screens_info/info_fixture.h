// A router over the route map shown offscreen, a manual clock, a recording URL
// launcher, and a loopback backend that signs a user in; the notifications
// inbox lives in a folder of the fixture's own.
#pragma once

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "app/config/config.h"
#include "app/providers/auth_provider.h"
#include "app/providers/notifications_provider.h"
#include "app/router/app_router.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "qt_wait.h"
#include "toolkit/core/clock.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/routing/router.h"
#include "toolkit/state/provider.h"

namespace zarvel::testing {

// 10 March 2026, 12:00 in Cairo.
inline QDateTime fixedNow() {
    // Cairo is two hours ahead of UTC on this date. Keeping the value in UTC makes it the same
    // moment whatever zone the machine is in.
    return QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);
}

// The services, notifiers and launcher used by the screens are process-wide, so SetUp installs new
// ones or points them at this fixture, and TearDown takes the state down again. Tests get the real
// screens over a local server.
class InfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Logout has a fixed answer and is set once. The login answer depends on the user, so
        // signIn registers it.
        server.on("POST", "/api/v1/auth/logout", Reply{200, "{}"});
        server.start();
        app::ApiOptions options;
        options.baseUrl = server.baseUrl();
        options.connectTimeout = options.receiveTimeout = std::chrono::milliseconds(5000);
        // Kept in memory and new for each test, so no stored sign-in carries over to the next one.
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
        app::Config config;
        config.apiBaseUrl = server.baseUrl();
        config.supportPhone = QStringLiteral("+20 100 123 4567");
        config.supportWhatsapp = QStringLiteral("201001234567");
        config.supportEmail = QStringLiteral("help@zarvel.test");
        app::Config::setCurrent(config);
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
        inbox = std::make_shared<app::NotificationInbox>(folder.path());
        // The inbox is set before start(), so the notifier already has this test's folder when it
        // begins work.
        app::NotificationsNotifier::instance().setInbox(inbox);
        app::NotificationsNotifier::instance().start();
        launcher = std::make_shared<tk::platform::RecordingUrlLauncher>();
        tk::platform::UrlLauncher::setInstance(launcher);
    }
    void TearDown() override {
        // The router and its screens go first, while the providers and launcher they use are still
        // in place.
        router.reset();
        tk::clearAllSources();
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
        tk::platform::UrlLauncher::setInstance(nullptr);
        // No event loop runs after the test body, so objects waiting on deleteLater() are deleted
        // here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fresh router at `location`, shown at `size`.
    tk::Router* show(const QString& location, QSize size = {420, 860}) {
        // The new router is built before the old one is destroyed. Pointers to screens of an
        // earlier show() are invalid after this line.
        router.reset(app::createRouter(location));
        router->resize(size);
        router->show();
        return router.get();
    }
    // The screen the router shows now (the inner page of a shell).
    template <class Screen>
    Screen* screen() const {
        QWidget* page =
            router->currentInnerPage() ? router->currentInnerPage() : router->currentPage();
        // Gives null when another kind of screen is showing, so callers check the result before
        // using it.
        return qobject_cast<Screen*>(page);
    }

    // Signs in through the session as user `id`.
    void signIn(const std::string& id, const std::string& name = "Mona Adel") {
        server.on(
            "POST", "/api/v1/auth/login",
            Reply{200, R"({"token": "tok-)" + id + R"(", "user": {"id": )" + id + R"(, "name": ")" +
                           name + R"(", "email": "u)" + id + R"(@x.eg", "role": "user"}})"});
        bool done = false;
        app::authProvider().login("u@x.eg", "secret1", nullptr, [&] { done = true; });
        // A failed ASSERT leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(waitUntil([&] { return done; }));
        ASSERT_TRUE(app::authProvider().state().isAuthenticated());
    }
    void signOut() {
        bool done = false;
        app::authProvider().logout(nullptr, [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }
    QString userKey() const { return app::NotificationsNotifier::instance().userKey(); }

    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Members are destroyed in reverse order, so the server and the folder outlast the router.
    LoopbackServer server;
    QTemporaryDir folder;
    // The notifier holds this same object, so entries a test appends here are those the screen
    // reads.
    std::shared_ptr<app::NotificationInbox> inbox;
    std::shared_ptr<tk::platform::RecordingUrlLauncher> launcher;
    std::unique_ptr<tk::Router> router;
};

}  // namespace zarvel::testing
