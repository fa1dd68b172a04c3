// The search and compare screens against a loopback backend with a small
// catalogue, with a fresh compare selection.
#pragma once

#include <QApplication>
#include <QKeyEvent>

#include "app/providers/compare_provider.h"
#include "qt_printing.h"
#include "screen_fixture.h"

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

class SearchTest : public LoopbackScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/api/v1/public/stations", Reply{200, kStationsReply});
        server.on("GET", "/api/v1/public/app-properties", Reply{200, kFeedReply});
        startBackend();
        app::Config config;
        config.siteRoot = server.root() + QStringLiteral("/");
        app::Config::setCurrent(config);
        app::compareUnitsProvider().clear();
    }
    void TearDown() override {
        LoopbackScreenFixture::TearDown();
        app::compareUnitsProvider().clear();
    }
};

}  // namespace zarvel::testing
