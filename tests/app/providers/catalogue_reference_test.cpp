// The station list against the real reference server: its reply's entity tag is
// sent back, the server's 304 keeps the list, and nobody watching it is told.
#include <gtest/gtest.h>

#include <optional>

#include "api_test_support.h"
#include "app/providers/stations_provider.h"
#include "reference_server.h"

using namespace zarvel::testing;
using namespace zarvel::app;

// Asks the server twice through ApiService alone, to show that it gives a tag and honours it, then
// repeats the exchange through stationsProvider(), which has to remember and send the tag itself.
// The service set by setInstance() must be in place before either part runs.
TEST(CatalogueAgainstReferenceServer, TheStationListIsCheckedWithItsEntityTag) {
    ReferenceServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    ApiService::setInstance(makeApi(server.baseUrl(), 20000, testAuthority()));

    const auto get = [](const QByteArray& tag) {
        std::optional<tk::Result<tk::net::HttpResponse>> out;
        ApiService::instance().getDeferred(
            "public/stations", nullptr, [&](auto r) { out = std::move(r); }, tag);
        EXPECT_TRUE(waitUntil([&] { return out.has_value(); }, 20000));
        // A reply that never came turns into a failure, so the caller's ok() check reports it
        // instead of an empty optional being read.
        return out ? *out : tk::Result<tk::net::HttpResponse>::failure(nullptr);
    };
    const auto first = get({});
    ASSERT_TRUE(first.ok()) << qPrintable(apiMessage(first.error()));
    const QByteArray tag = first.get().entityTag;
    ASSERT_FALSE(tag.isEmpty());
    const auto again = get(tag);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.get().notModified);

    int told = 0;
    auto sub = stationsProvider().watch(nullptr, [&](const auto&) { ++told; });
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }, 20000));
    const auto stations = sub.value().value()->size();
    EXPECT_GT(stations, 0);
    ASSERT_TRUE(stationsProvider().revalidate());
    ASSERT_TRUE(waitForLoads(20000));
    // The one call is the first load; a second would mean that the unchanged reply was announced.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(sub.value().value()->size(), stations);
    tk::clearAllSources();
}
