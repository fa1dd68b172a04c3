// Shared set-up of the catalogue screen tests: a loopback backend with fixed
// replies, the shared API client aimed at it, the map search setting, and a
// router that shows the screen under test.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/config/config.h"
#include "app/router/app_router.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "qt_printing.h"
#include "qt_wait.h"
#include "shown_texts.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/routing/router.h"
#include "toolkit/state/provider.h"

namespace zarvel::testing {

inline const QString kMapBase = QStringLiteral("https://maps.test");

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        aimApiAt(server.baseUrl());
        app::Config config;
        config.siteRoot = server.root() + QStringLiteral("/");
        config.mapSearchBase = kMapBase;
        app::Config::setCurrent(config);
    }
    void TearDown() override {
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tk::clearAllSources();
    }

    // Points the shared client at `baseUrl` (the fixture's server, or an address
    // that refuses connections).
    void aimApiAt(const QString& baseUrl) {
        app::ApiOptions options;
        options.baseUrl = baseUrl;
        options.connectTimeout = options.receiveTimeout = std::chrono::milliseconds(kWaitLimitMs);
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
    }

    // Shows `location` in a fresh router with the application's routes.
    tk::Router& open(const QString& location, QSize size = {420, 860}) {
        router = std::make_unique<tk::Router>(app::appRouteTable(), location);
        router->resize(size);
        router->show();
        return *router;
    }
    QWidget* screen() const {
        return router->currentInnerPage() ? router->currentInnerPage() : router->currentPage();
    }
    template <class W>
    W* screenAs() const {
        return qobject_cast<W*>(screen());
    }
    // True when a visible label of the screen shows exactly `text`.
    bool showsLabel(const QString& text) const { return showsText(screen(), text); }

    LoopbackServer server;
    std::unique_ptr<tk::Router> router;
};

}  // namespace zarvel::testing
