// The reference server with its demo data, the shared API client aimed at it
// over HTTPS, and the application's router at a chosen location.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

#include "app/config/config.h"
#include "app/providers/auth_provider.h"
#include "app/router/app_router.h"
#include "app/services/api_service.h"
#include "qt_wait.h"
#include "reference_server.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/routing/route_table.h"
#include "toolkit/routing/router.h"
#include "toolkit/state/provider.h"

namespace zarvel::testing {

// The server, API client and sign-in state are shared by a whole suite, while each test gets its
// own router. TearDown() only closes the router and leaves the notifier in place, so a test that
// signs in should stand after the tests that need a signed-out session.
class DesktopFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new ReferenceServer;
        ASSERT_TRUE(server->start()) << server->errorText().toStdString();
        app::Config config;
        config.apiBaseUrl = server->baseUrl();
        config.siteRoot = server->siteRoot();
        config.caFile = server->caFile();
        app::Config::setCurrent(config);
        ASSERT_EQ(config.installTrust(), "");
        app::ApiOptions options;
        options.baseUrl = config.apiBaseUrl;
        options.extraAuthorities = config.extraAuthorities();
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
    }
    static void TearDownTestSuite() {
        // A new notifier takes the place of the suite's, so its sign-in does not carry over to the
        // next suite.
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
        delete server;
        server = nullptr;
    }
    void TearDown() override { close(); }

    static void signInAsAdmin() {
        const auto admin = ReferenceServer::adminAccount();
        bool done = false;
        // The callback only says that the attempt ended; the state check below decides whether it
        // succeeded.
        app::authProvider().login(admin.email, admin.password, nullptr, [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
        ASSERT_TRUE(app::authProvider().state().isAuthenticated());
    }

    // The router at `location`, shown at `size`, once its loads have settled.
    tk::Router& openAt(const QString& location, QSize size = {420, 860}) {
        // The old router and its pending deletions go before the new router is built. The returned
        // reference therefore holds only until the next openAt() or close().
        close();
        router.reset(app::createRouter(location));
        router->resize(size);
        router->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(waitForLoads());
        return *router;
    }
    void close() {
        router.reset();
        // Objects released with deleteLater() would otherwise wait for an event loop; they are
        // destroyed here, before the sources are cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tk::clearAllSources();
    }

    // Every location of the route map, with a demo record for each id.
    static QStringList routeMapLocations() {
        static const QRegularExpression parameter(QStringLiteral(":[A-Za-z]+"));
        QStringList locations;
        // Taken by value because replace() edits the string in place. A pattern such as
        // "/station/:id" becomes "/station/1".
        for (QString pattern : app::appRouteTable().patterns())
            locations << pattern.replace(parameter, QStringLiteral("1"));
        return locations;
    }

    static inline ReferenceServer* server = nullptr;
    std::unique_ptr<tk::Router> router;
};

}  // namespace zarvel::testing
