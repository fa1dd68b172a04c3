// What the application's screen tests share: the router over the route map,
// shown offscreen at a window size; the screen it shows; clicks; and the
// backend the screens talk to —
//   LoopbackScreenFixture   a loopback server with fixed replies, one per test
//   ReferenceScreenFixture  the reference server with its demo data, one per suite
//
//   class CatalogueTest : public LoopbackScreenFixture { ... SetUp: startBackend(); };
//   TEST_F(CatalogueTest, ...) { open("/home/stations"); auto* tab = screenAs<StationsTab>(); }
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api_test_support.h"
#include "app/config/config.h"
#include "app/providers/auth_provider.h"
#include "app/router/app_router.h"
#include "loopback_server.h"
#include "qt_wait.h"
#include "reference_server.h"
#include "shown_texts.h"
#include "toolkit/routing/router.h"
#include "toolkit/state/provider.h"

namespace zarvel::testing {

// The window sizes the screens are drawn for: a phone, a desktop window.
inline constexpr QSize kPhoneWindow{420, 860};
inline constexpr QSize kDesktopWindow{1280, 720};

// The screen `router` shows: the inner page of a shell, or the page itself.
inline QWidget* screenOf(const tk::Router& router) {
    return router.currentInnerPage() ? router.currentInnerPage() : router.currentPage();
}

// Clicks the middle of `widget` with the left button, as the pointer would.
inline void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Points the shared API client at `baseUrl` (a test's server, or an address that
// refuses connections), its token kept in `store` (memory unless told).
inline void aimApiAt(const QString& baseUrl, std::shared_ptr<tk::platform::SecureStore> store = {},
                     int timeoutMs = kWaitLimitMs, QList<QSslCertificate> authorities = {}) {
    app::ApiService::setInstance(makeApi(baseUrl, timeoutMs, std::move(authorities),
                                         store ? std::move(store) : memoryStore()));
}

// Points the application at the reference server: its addresses and authority
// in the current configuration, the shared API client trusting it.
inline void aimAppAt(const ReferenceServer& server,
                     std::shared_ptr<tk::platform::SecureStore> store = {}) {
    app::Config config;
    config.apiBaseUrl = server.baseUrl();
    config.siteRoot = server.siteRoot();
    config.caFile = server.caFile();
    app::Config::setCurrent(config);
    ASSERT_EQ(config.installTrust(), "");
    aimApiAt(config.apiBaseUrl, std::move(store), kWaitLimitMs, config.extraAuthorities());
}

// Signs in through the session; fails the test unless it ends signed in.
inline void signIn(const QString& email, const QString& password) {
    bool done = false;
    app::authProvider().login(email, password, nullptr, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_TRUE(app::authProvider().state().isAuthenticated())
        << app::authProvider().state().error.value_or(QString()).toStdString();
}

// The application's router at a location, and what a test asks of the screen it shows.
class ScreenFixture : public ::testing::Test {
protected:
    void TearDown() override { close(); }

    // A fresh router at `location` with the application's routes, shown at `size`.
    tk::Router& open(const QString& location, QSize size = kPhoneWindow) {
        close();
        router.reset(app::createRouter(location));
        router->resize(size);
        router->show();
        return *router;
    }
    // Opens `location` and gives its screen as a `W`; fails the test when it is not one.
    template <class W>
    W* openAs(const QString& location, QSize size = kPhoneWindow) {
        open(location, size);
        W* shown = screenAs<W>();
        EXPECT_NE(shown, nullptr) << "no such screen at " << location.toStdString();
        return shown;
    }
    // Ends the router and what its screens left: deletes posted, the sources' values.
    void close() {
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tk::clearAllSources();
    }

    QWidget* screen() const { return screenOf(*router); }
    template <class W>
    W* screenAs() const {
        return qobject_cast<W*>(screen());
    }
    // The screen as a `W` once the router shows one (after a move under way).
    template <class W>
    W* waitForScreen() const {
        W* shown = nullptr;
        waitUntil([&] { return (shown = screenAs<W>()) != nullptr; });
        return shown;
    }
    // A widget of the router's window by its type and, when given, its object name.
    template <class W>
    W* find(const QString& name = {}) const {
        return router ? router->findChild<W*>(name) : nullptr;
    }
    // True when a visible label of the screen shows exactly `text`.
    bool showsLabel(const QString& text) const { return showsText(screen(), text); }
    // Applies pending layouts, as the next frame would, before pointing at widgets
    // that were just added.
    static void layOut() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    std::unique_ptr<tk::Router> router;
};

// Screens against a loopback backend with the replies each test sets.
class LoopbackScreenFixture : public ScreenFixture {
protected:
    // Starts the backend with the replies set so far (more may follow) and aims
    // the shared client at it.
    void startBackend(std::shared_ptr<tk::platform::SecureStore> store = {}) {
        server.start();
        aimApiAt(server.baseUrl(), std::move(store));
    }
    // Signs in through the session; the backend answers with `token` and `user`
    // (a JSON object).
    void signInAs(const std::string& user, const std::string& token = "tok") {
        server.on("POST", "/api/v1/auth/login",
                  Reply{200, R"({"token": ")" + token + R"(", "user": )" + user + "}"});
        signIn(QStringLiteral("user@x.eg"), QStringLiteral("secret1"));
    }
    // The bodies the backend received for METHOD path, in order.
    std::vector<std::string> requestBodies(const std::string& method,
                                           const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            if (request.method == method && request.path == path) out.push_back(request.body);
        return out;
    }

    LoopbackServer server;
};

// Screens against the reference server with its demo data, started once for
// the suite; the shared client keeps its token in `store` (memory unless a
// suite starts it with another).
class ReferenceScreenFixture : public ScreenFixture {
protected:
    static void SetUpTestSuite() { startReference(); }
    static void TearDownTestSuite() { stopReference(); }

    static void startReference(std::shared_ptr<tk::platform::SecureStore> store = {}) {
        server = new ReferenceServer;
        ASSERT_TRUE(server->start()) << server->errorText().toStdString();
        aimAppAt(*server, std::move(store));
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
    }
    static void stopReference() {
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
        delete server;
        server = nullptr;
    }
    static void signInAs(const ReferenceServer::Account& account) {
        signIn(account.email, account.password);
    }

    // The router at `location`, shown at `size`, once its loads have settled.
    tk::Router& openLoaded(const QString& location, QSize size = kPhoneWindow) {
        open(location, size);
        EXPECT_TRUE(waitForLoads());
        return *router;
    }

    static inline ReferenceServer* server = nullptr;
};

}  // namespace zarvel::testing
