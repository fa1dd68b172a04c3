// Shared set-up of the search and compare screen tests: a loopback backend
// with a small catalogue, the shared API client aimed at it, a fresh compare
// selection, and a router that shows the screen under test.
#pragma once

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

#include "app/config/config.h"
#include "app/providers/compare_provider.h"
#include "app/router/app_router.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "qt_printing.h"
#include "qt_wait.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/routing/router.h"
#include "toolkit/state/provider.h"

namespace zarvel::testing {

// Two stations; four units, three at the first station (one of them rented).
inline const char* kStationsReply = R"({"data": [
    {"id": 1, "name": "محطة النصر", "city": "مدينة نصر", "governorate": "القاهرة", "rating": 4.5},
    {"id": 2, "name": "محطة الشيخ زايد", "city": "الشيخ زايد", "governorate": "الجيزة", "rating": 4}
]})";
inline const char* kFeedReply = R"({"data": [
    {"id": 10, "title": "محل ناصية", "type": "shop", "status": "rented", "price": 9000,
     "station_name": "محطة النصر", "city": "مدينة نصر"},
    {"id": 11, "title": "مطعم الواحة", "type": "restaurant", "price": 50000, "area": 120,
     "features": ["مكيف", "موقف"], "station_name": "محطة النصر", "city": "مدينة نصر"},
    {"id": 12, "title": "صيدلية الشفاء", "type": "pharmacy", "price": 2500000,
     "price_unit": "EGP/year", "station_name": "محطة النصر", "city": "مدينة نصر"},
    {"id": 13, "title": "كافيه زايد", "type": "cafe", "price": 0,
     "station_name": "محطة الشيخ زايد", "city": "الشيخ زايد"}
]})";

// Types `text` into `widget` one key event per character, as a keyboard would
// (QTest's keyClicks takes ASCII only).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
    flushEvents();  // new result rows show from the event loop, as between real keystrokes
}

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        server.on("GET", "/api/v1/public/stations", Reply{200, kStationsReply});
        server.on("GET", "/api/v1/public/app-properties", Reply{200, kFeedReply});
        app::ApiOptions options;
        options.baseUrl = server.baseUrl();
        options.connectTimeout = options.receiveTimeout = std::chrono::milliseconds(kWaitLimitMs);
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
        app::Config config;
        config.siteRoot = server.root() + QStringLiteral("/");
        app::Config::setCurrent(config);
        app::compareUnitsProvider().clear();
    }
    void TearDown() override {
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tk::clearAllSources();
        app::compareUnitsProvider().clear();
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

    LoopbackServer server;
    std::unique_ptr<tk::Router> router;
};

}  // namespace zarvel::testing
