// The home shell and the feed against a loopback backend with fixed replies,
// with a recording URL launcher.
#pragma once

#include <memory>
#include <string>

#include "screen_fixture.h"
#include "toolkit/platform/url_launcher.h"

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

class FeedFixture : public LoopbackScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", kBannersPath, Reply{200, R"({"data": []})"});
        server.on("GET", kStationsPath, Reply{200, R"({"data": []})"});
        server.on("GET", kBookingsPath, Reply{200, R"({"data": []})"});
        startBackend();
        app::Config config;
        config.siteRoot = server.root();
        app::Config::setCurrent(config);
        launcher = std::make_shared<tk::platform::RecordingUrlLauncher>();
        tk::platform::UrlLauncher::setInstance(launcher);
    }
    void TearDown() override {
        LoopbackScreenFixture::TearDown();
        tk::platform::UrlLauncher::setInstance(nullptr);
    }

    std::shared_ptr<tk::platform::RecordingUrlLauncher> launcher;
};

}  // namespace zarvel::testing
