// A loopback backend with fixed replies, the shared API client aimed at it, a
// recording URL launcher, and the application's router.
#pragma once

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/config.h"
#include "app/router/app_router.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "qt_wait.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/state/provider.h"

namespace zarvel::testing {

inline const char* kFeedPath = "/api/v1/public/app-properties";
inline const char* kBannersPath = "/api/v1/public/app-banners";
inline const char* kStationsPath = "/api/v1/public/stations";
inline const char* kBookingsPath = "/api/v1/bookings";

// The "type" query value of a recorded feed request.
inline std::string feedType(const Recorded& request) {
    const auto start = request.target.find("type=");
    if (start == std::string::npos) return {};
    const auto end = request.target.find('&', start);
    return request.target.substr(start + 5,
                                 end == std::string::npos ? std::string::npos : end - start - 5);
}

// One feed listing as the backend writes it.
inline std::string listingJson(int id, const std::string& title, const std::string& extra = {}) {
    return "{\"id\": " + std::to_string(id) + ", \"title\": \"" + title + "\", \"price\": 1500" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

class FeedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server.on("GET", kBannersPath, Reply{200, R"({"data": []})"});
        server.on("GET", kStationsPath, Reply{200, R"({"data": []})"});
        server.on("GET", kBookingsPath, Reply{200, R"({"data": []})"});
        server.start();
        aimApiAt(server.baseUrl());
        app::Config config;
        config.siteRoot = server.root();
        app::Config::setCurrent(config);
        launcher = std::make_shared<tk::platform::RecordingUrlLauncher>();
        tk::platform::UrlLauncher::setInstance(launcher);
    }
    void TearDown() override {
        delete router.data();
        tk::clearAllSources();
        tk::platform::UrlLauncher::setInstance(nullptr);
    }

    // Points the shared client at `baseUrl` (the fixture's server, or an address
    // that refuses connections).
    static void aimApiAt(const QString& baseUrl) {
        app::ApiOptions options;
        options.baseUrl = baseUrl;
        options.connectTimeout = options.receiveTimeout = std::chrono::milliseconds(kWaitLimitMs);
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
    }

    // The application's router at `location`, shown at a phone-like size.
    tk::Router& openAt(const QString& location, QSize size = {420, 900}) {
        router = app::createRouter(location);
        router->resize(size);
        router->show();
        return *router;
    }

    template <class W>
    W* find(const QString& name = {}) const {
        return router ? router->findChild<W*>(name) : nullptr;
    }

    LoopbackServer server;
    std::shared_ptr<tk::platform::RecordingUrlLauncher> launcher;
    QPointer<tk::Router> router;
};

}  // namespace zarvel::testing
