// The data sources against a loopback backend: release and reload, refresh while
// unobserved, each source's failure rule, a failed load told from an empty one,
// and the background check that tells observers only of a change.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "api_test_support.h"
#include "app/config/config.h"
#include "app/providers/banners_provider.h"
#include "app/providers/bookings_provider.h"
#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// Drives the data sources through HTTP requests to a loopback server and checks both what an
// observer sees and what the server recorded. A test registers replies by method and path, starts
// a load by watching, refreshing or revalidating a source, and waits for it, since loads end later
// than the call that starts them. Registering a path again replaces its reply, which is how a test
// changes the backend between two loads. The sources and the ApiService are shared by the whole
// process, so each test installs its own service and empties the sources at its end.
class SourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server starts before its baseUrl() is read for the service.
        server.start();
        ApiService::setInstance(makeApi(server.baseUrl()));
        Config config;
        config.siteRoot = "https://site.test/";
        Config::setCurrent(config);
    }
    // Runs while the server member still exists, and keeps a value loaded here from being seen by
    // the next test.
    void TearDown() override { tk::clearAllSources(); }

    // Observes until the first load ends and returns its value.
    template <class Source, class... Arg>
    auto settle(const Source& source, const Arg&... arg) {
        // The arguments are empty for a plain source and hold the type or id for a keyed one. The
        // callback does nothing because the value is polled; it is returned as a copy, since the
        // subscription ends with this function and the source is unobserved again.
        auto sub = source.watch(arg..., nullptr, [](const auto&) {});
        EXPECT_TRUE(waitUntil([&] { return !sub.value().isLoading(); }));
        return sub.value();
    }

    LoopbackServer server;
};

TEST_F(SourcesTest, ReleaseDropsTheValueAndTheNextObserverLoadsAgain) {
    server.on("GET", "/api/v1/public/stations", Reply{200, R"({"data": [{"id": 1}, {"id": 2}]})"});
    {
        // Both subscriptions live in this block, so leaving it is the release under test.
        auto sub = stationsProvider().watch(nullptr, [](const auto&) {});
        ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));
        EXPECT_EQ(sub.value().value()->size(), 2);
        auto second = stationsProvider().watch(nullptr, [](const auto&) {});
        EXPECT_EQ(second.value().value()->size(), 2) << "a second observer shares the loaded value";
    }
    // Two observers, one request: the second was served from the value the first had loaded.
    EXPECT_EQ(server.count("GET", "/api/v1/public/stations"), 1);
    EXPECT_FALSE(stationsProvider().peek().has_value());

    auto again = stationsProvider().watch(nullptr, [](const auto&) {});
    // Read before the new load can be waited for: the released list must not reappear as an old
    // value.
    EXPECT_FALSE(again.value().value().has_value());
    ASSERT_TRUE(waitUntil([&] { return again.value().hasData(); }));
    EXPECT_EQ(server.count("GET", "/api/v1/public/stations"), 2);
}

TEST_F(SourcesTest, RefreshWhileUnobservedStillSendsTheRequest) {
    server.on("GET", "/api/v1/bookings", Reply{200, R"({"data": []})"});
    bookingsProvider().refresh();
    // The refresh sends a request but leaves no value behind, as nobody observes the source. With
    // no subscription to poll, the wait below goes by the server's count.
    EXPECT_FALSE(bookingsProvider().peek().has_value());
    ASSERT_TRUE(waitUntil([&] { return server.count("GET", "/api/v1/bookings") == 1; }));
}

TEST_F(SourcesTest, RefreshKeepsTheListUntilTheNewOneArrives) {
    server.on("GET", "/api/v1/public/stations", Reply{200, R"([{"id": 1}])"});
    auto sub = stationsProvider().watch(nullptr, [](const auto&) {});
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));
    server.on("GET", "/api/v1/public/stations", Reply{200, R"([{"id": 1}, {"id": 2}])"});
    stationsProvider().refresh();
    // Checked straight after refresh(), before any wait, while the old list of one station is
    // still the value.
    EXPECT_TRUE(sub.value().isRefreshing());
    EXPECT_EQ(sub.value().value()->size(), 1);
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));
    EXPECT_EQ(sub.value().value()->size(), 2);
}

TEST_F(SourcesTest, OnlyTheStationListHasAnErrorState) {
    server.on("GET", "/api/v1/public/stations", Reply{500, R"({"message": "الخادم في صيانة"})"});
    auto failed = settle(stationsProvider());
    ASSERT_TRUE(failed.hasError());
    EXPECT_EQ(apiMessage(failed.error()), "الخادم في صيانة");
    tk::clearAllSources();

    // A review count of 4.0 is a real number where an integer is required, so the station fails to
    // read although the request succeeded.
    server.on("GET", "/api/v1/public/stations", Reply{200, R"([{"id": 1, "review_count": 4.0}])"});
    auto malformed = settle(stationsProvider());
    EXPECT_TRUE(malformed.hasError());
    // The failure is not an ApiException, and apiMessage() marks that with a prefix of exactly 18
    // characters, so the rest of the text is not compared.
    EXPECT_EQ(apiMessage(malformed.error()).left(18), "<not ApiException:");
    tk::clearAllSources();

    server.on("GET", "/api/v1/public/stations", Reply{200, R"({"data": []})"});
    auto empty = settle(stationsProvider());
    ASSERT_TRUE(empty.hasData());
    EXPECT_TRUE(empty.value()->isEmpty());

    // A server error, a refused login and data of the wrong shape: each of these three sources
    // ends with data and an empty value, not in the error state.
    server.on("GET", "/api/v1/public/app-banners", Reply{500, R"({"message": "x"})"});
    server.on("GET", "/api/v1/bookings", Reply{401, R"({"message": "x"})"});
    server.on("GET", "/api/v1/public/map-data", Reply{200, R"({"data": {"a": 1}})"});
    const auto banners = settle(bannersProvider());
    ASSERT_TRUE(banners.hasData());
    EXPECT_TRUE(banners.value()->value.isEmpty());
    const auto bookings = settle(bookingsProvider());
    ASSERT_TRUE(bookings.hasData());
    EXPECT_TRUE(bookings.value()->value.isEmpty());
    // The map source gives the bare list, without the wrapper that carries a failed flag, so this
    // failure looks the same as an empty map.
    EXPECT_TRUE(settle(stationsMapProvider()).value()->isEmpty());
}

// Every source that gives its empty value on failure also says it failed and
// why; an empty reply and an unknown record are answers, not failures.
TEST_F(SourcesTest, AFailedLoadIsToldFromAnEmptyReply) {
    // Brings five sources with different value types to one form. Empty means an empty list for
    // the feed, bookings and banners, and an absent record for a station or unit.
    struct Outcome {
        bool empty;
        bool failed;
        QString message;
    };
    auto feed = [&] {
        const auto v = settle(listingsProvider(), QString("all")).value();
        return Outcome{v->value.isEmpty(), v->failed, v->failureMessage};
    };
    auto bookings = [&] {
        const auto v = settle(bookingsProvider()).value();
        return Outcome{v->value.isEmpty(), v->failed, v->failureMessage};
    };
    auto banners = [&] {
        const auto v = settle(bannersProvider()).value();
        return Outcome{v->value.isEmpty(), v->failed, v->failureMessage};
    };
    auto station = [&] {
        const auto v = settle(stationDetailProvider(), QString("3")).value();
        return Outcome{!v->value.has_value(), v->failed, v->failureMessage};
    };
    auto unit = [&] {
        const auto v = settle(listingDetailProvider(), QString("3")).value();
        return Outcome{!v->value.has_value(), v->failed, v->failureMessage};
    };
    struct Source {
        const char* path;
        std::function<Outcome()> outcome;
        bool wrongShapeFails;  // a unit's "data" that is not an object means "no unit"
    };
    // The paths must match what each function requests: the two detail sources are asked for id 3,
    // so theirs end in /3.
    const Source sources[] = {{"/api/v1/public/app-properties", feed, true},
                              {"/api/v1/bookings", bookings, true},
                              {"/api/v1/public/app-banners", banners, true},
                              {"/api/v1/public/stations/3", station, true},
                              {"/api/v1/public/properties/3", unit, false}};
    struct Case {
        Reply reply;
        bool failed;
        const char* message;
        // Marks a reply that succeeds but whose data has the wrong shape; whether that counts as a
        // failure depends on the source.
        bool wrongShape = false;
    };
    // Three ways to fail, each with its own text: the server's message, a text with the status for
    // a redirect that is not followed, and a general text for a reply that cannot be read.
    const Case cases[] = {
        {Reply{500, R"({"message": "الخادم في صيانة"})"}, true, "الخادم في صيانة"},
        {Reply{302, "", "text/plain", {{"Location", "https://elsewhere.test/"}}}, true,
         "خطأ غير متوقع (302)"},
        {Reply{200, R"({"data": 7})"}, true, "حدث خطأ غير متوقع", true},
    };
    for (const Source& source : sources) {
        for (const Case& c : cases) {
            server.on("GET", source.path, c.reply);
            const Outcome got = source.outcome();
            // For {"data": 7} the unit gives true && (false || false), so no failure and an empty
            // message are expected; bookings give true && (false || true), a failure. For the
            // other two replies wrongShape is false and every source must fail.
            const bool failed = c.failed && (!c.wrongShape || source.wrongShapeFails);
            EXPECT_TRUE(got.empty) << source.path << " " << c.reply.body;
            EXPECT_EQ(got.failed, failed) << source.path << " " << c.reply.body;
            EXPECT_EQ(got.message, QString(failed ? c.message : "")) << source.path;
            // Without this the next case could meet the value of this one instead of loading its
            // own reply.
            tk::clearAllSources();
        }
    }

    // An empty list is an answer; so is a station or unit the backend does not know.
    for (const Source& source : sources) {
        // No list path contains /3, so this tells lists from single records. Lists get an empty
        // array, records a 404, and neither may be reported as failed.
        const bool list = std::string(source.path).find("/3") == std::string::npos;
        server.on("GET", source.path,
                  list ? Reply{200, R"({"data": []})"} : Reply{404, R"({"message": "غير موجود"})"});
        const Outcome got = source.outcome();
        EXPECT_TRUE(got.empty) << source.path;
        EXPECT_FALSE(got.failed) << source.path;
        tk::clearAllSources();
    }

    // With the backend unreachable every one of them fails with the network text.
    ApiService::setInstance(
        makeApi(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort()), 2000));
    // The functions above look up the current ApiService when they load, so they now use the one
    // aimed at a closed port, and replies still registered on the server play no part.
    for (const Source& source : sources) {
        const Outcome got = source.outcome();
        EXPECT_TRUE(got.empty && got.failed) << source.path;
        EXPECT_EQ(got.message, "خطأ في الاتصال بالشبكة") << source.path;
        tk::clearAllSources();
    }
}

TEST_F(SourcesTest, FeedSkipsNonObjectsButOneMalformedListingEmptiesIt) {
    server.on("GET", "/api/v1/public/app-properties", [](const Recorded& r) {
        // One handler serves both loads and chooses by the query: shops get a 5 between two
        // objects, all others a second listing whose price is text.
        if (r.target.find("type=shop") != std::string::npos)
            return Reply{200, R"({"data": [{"id": 1}, 5, {"id": 2}]})"};
        return Reply{200, R"({"data": [{"id": 1}, {"id": 2, "price": "100"}]})"};
    });
    auto shops = settle(listingsProvider(), QString("shop"));
    ASSERT_TRUE(shops.hasData());
    // The 5 is dropped and the listings 1 and 2 remain.
    EXPECT_EQ(shops.value()->value.size(), 2);
    auto all = settle(listingsProvider(), QString("all"));
    ASSERT_TRUE(all.hasData());
    // A price of "100" in text is a malformed record, and it takes the good listing 1 down with
    // it.
    EXPECT_TRUE(all.value()->value.isEmpty());
    EXPECT_TRUE(all.value()->failed);
    EXPECT_EQ(server.requests().back().target, "/api/v1/public/app-properties?type=all&limit=60");
}

TEST_F(SourcesTest, ListingDetailHidesBlockedUnits) {
    server.on("GET", "/api/v1/public/properties/7",
              Reply{200, R"({"data": {"id": 7, "blocked": true}})"});
    server.on("GET", "/api/v1/public/properties/8",
              Reply{200, R"({"data": {"id": 8, "blocked": false,
        "property_images": [{"path": "media/p.jpg"}]}})"});
    server.on("GET", "/api/v1/public/properties/9",
              Reply{200, R"({"data": {"id": 9, "blocked": "yes"}})"});
    server.on("GET", "/api/v1/public/properties/a/b", Reply{200, R"({"data": {"id": "x"}})"});
    const auto blocked = settle(listingDetailProvider(), QString("7"));
    EXPECT_FALSE(blocked.value()->value.has_value());
    EXPECT_FALSE(blocked.value()->failed) << "a hidden unit is an answer, not a failure";
    const auto shown = settle(listingDetailProvider(), QString("8"));
    ASSERT_TRUE(shown.value()->value.has_value());
    EXPECT_EQ(shown.value()->value->images, QStringList{"https://site.test/media/p.jpg"});
    // The text "yes" is not the flag true, so it does not hide the unit.
    EXPECT_TRUE(settle(listingDetailProvider(), QString("9")).value()->value.has_value());
    EXPECT_TRUE(settle(listingDetailProvider(), QString("a/b")).value()->value.has_value());
    // The reply was registered under a/b and was found, so matching the path does not show how the
    // id was sent; the recorded target does. An unescaped slash would make two segments of it.
    EXPECT_EQ(server.requests().back().target, "/api/v1/public/properties/a%2Fb")
        << "an id is sent as one percent-encoded segment";
}

TEST_F(SourcesTest, StationDetailTakesDataOrTheWholeReply) {
    // The same kind of record in both accepted shapes: the fields at the top level here, under
    // "data" for station 4.
    server.on("GET", "/api/v1/public/stations/3", Reply{200, R"({"id": 3, "name": "Bare"})"});
    server.on("GET", "/api/v1/public/stations/4",
              Reply{200, R"({"data": {"id": 4, "name": "Wrapped"}})"});
    server.on("GET", "/api/v1/public/stations/5", Reply{404, "{}"});
    EXPECT_EQ(settle(stationDetailProvider(), QString("3")).value()->value->name, "Bare");
    EXPECT_EQ(settle(stationDetailProvider(), QString("4")).value()->value->name, "Wrapped");
    EXPECT_FALSE(settle(stationDetailProvider(), QString("5")).value()->value.has_value());
}

TEST_F(SourcesTest, BookingsKeepOrderAndFailAsAWhole) {
    server.on("GET", "/api/v1/bookings",
              Reply{200, R"({"data": [{"property_id": 2}, {"property_id": 1}]})"});
    auto two = settle(bookingsProvider());
    ASSERT_EQ(two.value()->value.size(), 2);
    // The backend's order, 2 before 1, is kept and not sorted; the numeric id is held as text.
    EXPECT_EQ(two.value()->value.at(0).propertyId, "2");
    tk::clearAllSources();
    // Unlike the feed, bookings do not skip an element that is not an object: the 3 fails the
    // whole list, and the good booking before it is lost too.
    server.on("GET", "/api/v1/bookings", Reply{200, R"({"data": [{"property_id": 2}, 3]})"});
    const auto malformed = settle(bookingsProvider());
    EXPECT_TRUE(malformed.value()->value.isEmpty());
    EXPECT_EQ(malformed.value()->failureMessage, "حدث خطأ غير متوقع");
}

TEST_F(SourcesTest, BannersAndMapPoints) {
    server.on(
        "GET", "/api/v1/public/app-banners",
        Reply{200, R"({"data": [{"title": "A", "image_url": "media/b.png"}, 7, {"title": "B"}]})"});
    server.on("GET", "/api/v1/public/map-data", Reply{200, R"({"data": [{"id": 1}, {"id": 2}]})"});
    const auto banners = settle(bannersProvider());
    // Banners skip the 7 as the feed does, and B counts although it has no image.
    ASSERT_EQ(banners.value()->value.size(), 2);
    EXPECT_EQ(banners.value()->value.at(0).imageUrl, QString("https://site.test/media/b.png"));
    EXPECT_EQ(settle(stationsMapProvider()).value()->size(), 2);
}

// The station list, from a server with validators: the check names the list's
// tag, a 304 tells nobody anything, and a changed list is told once.
TEST_F(SourcesTest, TheStationListIsCheckedWithItsTagAndToldOnlyWhenChanged) {
    // The test changes this while the handler reads it; being atomic, it needs no lock whichever
    // thread the handler runs on.
    std::atomic<int> version{1};
    server.on("GET", "/api/v1/public/stations", [&](const Recorded& r) {
        // Read once per request, so the tag and the list of one reply belong to the same version
        // even if it changes in between.
        const int v = version;
        const std::string tag = "\"stations-" + std::to_string(v) + "\"";
        const auto held = r.headers.find("if-none-match");
        // Only the exact current tag earns a 304; a missing or older one gets the full list.
        if (held != r.headers.end() && held->second == tag)
            return Reply{304, "", "", {{"ETag", tag}}};
        std::string list = "[";
        // Version 1 lists the ids 1 and 2, version 2 adds a third, so the size alone tells which
        // version was read.
        for (int i = 1; i <= v + 1; ++i)
            list += (i > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
        return Reply{200, list + "]", "application/json", {{"ETag", tag}}};
    });
    int told = 0;
    auto sub = stationsProvider().watch(nullptr, [&](const auto&) { ++told; });
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));
    ASSERT_EQ(told, 1);
    EXPECT_EQ(sub.value().value()->size(), 2);

    EXPECT_TRUE(stationsProvider().revalidate());
    // An unchanged list calls no observer, so there is nothing to poll for; the wait is for the
    // loads themselves to end.
    ASSERT_TRUE(waitForLoads());
    EXPECT_EQ(server.count("GET", "/api/v1/public/stations"), 2);
    EXPECT_EQ(server.requests().back().headers.at("if-none-match"), "\"stations-1\"");
    EXPECT_EQ(told, 1) << "unchanged: nobody is told";
    EXPECT_TRUE(sub.value().hasData());

    version = 2;
    // The source still holds the tag of version 1, so this check gets the new list with a 200 and
    // is told.
    stationsProvider().revalidate();
    ASSERT_TRUE(waitUntil([&] { return told == 2; }));
    EXPECT_EQ(sub.value().value()->size(), 3);
    stationsProvider().revalidate();
    ASSERT_TRUE(waitForLoads());
    // The new tag replaced the old one along with the list; had the first been kept, the server
    // would send the full list again.
    EXPECT_EQ(server.requests().back().headers.at("if-none-match"), "\"stations-2\"");
    EXPECT_EQ(told, 2);
}

// A backend without validators: nothing is sent conditionally, the same bytes
// are no news, other bytes are; a source nobody watches is not checked.
TEST_F(SourcesTest, WithoutValidatorsTheSameReplyIsNoNews) {
    server.on("GET", "/api/v1/bookings", Reply{200, R"({"data": [{"property_id": 1}]})"});
    server.on("GET", "/api/v1/public/map-data", Reply{200, R"({"data": [{"id": 1}]})"});
    // Here a check differs from refresh(): with no observer it returns false and sends nothing.
    EXPECT_FALSE(bookingsProvider().revalidate());
    EXPECT_EQ(server.count("GET", "/api/v1/bookings"), 0);

    int told = 0;
    auto sub = bookingsProvider().watch(nullptr, [&](const auto&) { ++told; });
    auto points = stationsMapProvider().watch(nullptr, [](const auto&) {});
    ASSERT_TRUE(waitForLoads());
    ASSERT_EQ(told, 1);
    bookingsProvider().revalidate();
    stationsMapProvider().revalidate();
    ASSERT_TRUE(waitForLoads());
    // The second request proves that the check took place, so the count of one call below means
    // the same bytes were recognised, not that nothing was asked.
    EXPECT_EQ(server.count("GET", "/api/v1/bookings"), 2);
    EXPECT_EQ(server.count("GET", "/api/v1/public/map-data"), 2);
    // Covers first loads and checks alike: with no tag received there is none to send.
    for (const auto& request : server.requests())
        EXPECT_EQ(request.headers.count("if-none-match"), 0u);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(points.value().value()->size(), 1);

    // One more booking changes the bytes, so the next check must be told, as the second call.
    server.on("GET", "/api/v1/bookings",
              Reply{200, R"({"data": [{"property_id": 1}, {"property_id": 2}]})"});
    bookingsProvider().revalidate();
    ASSERT_TRUE(waitUntil([&] { return told == 2; }));
    EXPECT_EQ(sub.value().value()->value.size(), 2);
}

}  // namespace
