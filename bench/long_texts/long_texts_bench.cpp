// Screens fed texts of hostile length next to the same screens with ordinary
// texts, served by a loopback backend and rendered offscreen. Argument 0 is
// ordinary data, 1 the hostile form: one station name, one unit title (feed)
// and a unit's title and description of 2,000,000 characters each.
//   BM_StationsTab/{0,1}    create the tab (stations loaded), lay out, paint
//   BM_Feed/{0,1}           the same for the main feed with 20 units
//   BM_UnitPage/{0,1}       the same for the unit page
//   BM_*Repaint/{0,1}       paint the shown screen again
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/config/config.h"
#include "app/main.h"
#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/screens/main/main_tab.h"
#include "app/screens/property/property_detail_screen.h"
#include "app/screens/stations/stations_tab.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "toolkit/core/motion.h"
#include "toolkit/platform/secure_store.h"

using namespace zarvel;
using json = nlohmann::json;

namespace {

// Counted in characters, not bytes; hostileText divides it by the 5 characters of its word, so it
// should stay a multiple of 5.
constexpr int kHostileLength = 2'000'000;
constexpr int kStations = 10;
constexpr int kUnits = 20;
// Used for both the widget and the image it is painted into, so the two sizes match.
const QSize kWindow(420, 900);

// Arabic words with spaces, as a real (if absurd) name would be.
std::string hostileText() {
    const std::string word = "محطة ";  // five characters
    std::string text;
    // The word is four two-byte letters and a space, 9 bytes in UTF-8. Repeated 400,000 times it
    // makes 3,600,000 bytes, which fits in the 4,000,000 reserved, so the string does not
    // reallocate while growing.
    text.reserve(std::size_t(kHostileLength) * 2);
    for (int i = 0; i < kHostileLength / 5; ++i) text += word;
    return text;
}

json station(int id, const std::string& name) {
    return {
        {"id", id},      {"name", name},    {"city", "القاهرة الجديدة"}, {"governorate", "القاهرة"},
        {"rating", 4.5}, {"is_open", true}, {"available_shops", 3},      {"parking_spaces", 40}};
}

// The price follows from the id, so unit 5 costs 7500. Title and description are parameters
// because they are the texts that the hostile form replaces.
json unit(int id, const std::string& title, const std::string& description) {
    return {{"id", id},
            {"title", title},
            {"type", "shop"},
            {"status", "available"},
            {"price", 1500 * id},
            {"area", 42.5},
            {"floor", "الأرضي"},
            {"description", description},
            {"features", {"تكييف مركزي", "واجهة زجاجية"}},
            {"station_name", "محطة زارفل التجمع الخامس"},
            {"city", "القاهرة"},
            {"latitude", 30.0},
            {"longitude", 31.2}};
}

// Ordinary data under one key, hostile data under another: the stations list
// answers by a switch, the feed by category ("all" / "shop"), units by id (1 / 2).
struct Backend {
    testing::LoopbackServer server;
    // Read by the stations handler on each request and written by stationsTab(). It is atomic so
    // that the handler may run on another thread than the benchmark.
    std::atomic<bool> hostileStations{false};

    // Registers every route and installs the service but loads no data. Each benchmark opens the
    // subscriptions it needs, since the form it wants depends on its argument.
    Backend() {
        const std::string longText = hostileText();
        std::string ordinaryStations, hostileStationsBody;
        {
            json list = json::array();
            for (int i = 1; i <= kStations; ++i)
                list.push_back(station(i, "محطة زارفل رقم " + std::to_string(i)));
            ordinaryStations = json{{"data", list}}.dump();
            // The ordinary body has already been dumped, so this changes only the hostile one.
            // Index 3 is the station with id 4; the other nine are identical in both bodies.
            list[3]["name"] = longText;
            hostileStationsBody = json{{"data", list}}.dump();
        }
        // The bodies are captured by value because the constructor's locals are gone when requests
        // come in. Choosing at request time lets one URL serve both forms.
        server.on("GET", "/api/v1/public/stations",
                  [this, ordinaryStations, hostileStationsBody](const testing::Recorded&) {
                      return testing::Reply{
                          200, hostileStations ? hostileStationsBody : ordinaryStations};
                  });
        std::string ordinaryFeed, hostileFeed;
        {
            json list = json::array();
            for (int i = 1; i <= kUnits; ++i)
                list.push_back(unit(i, "محل تجاري " + std::to_string(i), "وصف قصير"));
            ordinaryFeed = json{{"data", list}}.dump();
            // Same approach as for the stations: only the unit with id 6 differs between the two
            // feeds.
            list[5]["title"] = longText;
            hostileFeed = json{{"data", list}}.dump();
        }
        server.on("GET", "/api/v1/public/app-properties",
                  [ordinaryFeed, hostileFeed](const testing::Recorded& request) {
                      // Any request without type=shop in its target, the "all" category included,
                      // gets the ordinary feed.
                      const bool hostile = request.target.find("type=shop") != std::string::npos;
                      return testing::Reply{200, hostile ? hostileFeed : ordinaryFeed};
                  });
        server.on("GET", "/api/v1/public/app-banners", testing::Reply{200, R"({"data": []})"});
        server.on(
            "GET", "/api/v1/public/properties/1",
            testing::Reply{
                200, json{{"data", unit(1, "محل ناصية بواجهتين", "محل على ناصية المحطة بواجهتين.")}}
                         .dump()});
        // The long text is used twice here, so this reply is over 7 MB, against a few hundred
        // bytes for unit 1.
        server.on("GET", "/api/v1/public/properties/2",
                  testing::Reply{200, json{{"data", unit(2, longText, longText)}}.dump()});
        server.start();
        app::ApiOptions options;
        options.baseUrl = server.baseUrl();
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        // Replaces the process-wide service, handing over ownership. This has to happen before a
        // benchmark watches a provider.
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
    }
};

Backend& backend() {
    static Backend instance;
    return instance;
}

// Keeps a source loaded while a benchmark builds its screen again and again.
template <class Subscription>
void settle(benchmark::State& state, const Subscription& subscription) {
    // The limit is a minute because hostile replies run to megabytes. On a timeout the benchmark
    // is marked as failed and its timed loop runs no iterations, though setup code after this call
    // still executes.
    if (!QTest::qWaitFor([&] { return subscription.value().hasData(); }, 60000))
        state.SkipWithError("the data did not load");
}

void render(QWidget& widget, QImage& frame) {
    // Paints the widget straight into the image, whether or not the window system has asked for a
    // paint.
    widget.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
}

// Times a screen's whole life: construction, showing, layout, one paint and, at the end of each
// iteration, destruction. Make is called once per iteration and must return a new screen; the data
// should already be loaded, as nothing here waits for it.
template <class Screen, class Make>
void buildAndPaint(benchmark::State& state, Make make) {
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<Screen> screen = make();
        screen->resize(kWindow);
        screen->show();
        // Runs the layout and other work queued by show(), so the paint below sees the arranged
        // screen.
        QCoreApplication::sendPostedEvents();
        render(*screen, frame);
    }
}

// Builds one screen outside the loop and times only painting it. There is no render call before
// the loop, so work that a screen puts off until its first such paint falls into the first
// iteration.
template <class Screen, class Make>
void repaint(benchmark::State& state, Make make) {
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<Screen> screen = make();
    screen->resize(kWindow);
    screen->show();
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) render(*screen, frame);
}

auto stationsTab(benchmark::State& state) {
    // Both forms share one URL, so the order matters: set the switch, clear the sources so that
    // the list from the previous argument is not reused, then watch, which asks the server again.
    backend().hostileStations = state.range(0) != 0;
    tk::clearAllSources();
    auto keep = app::stationsProvider().watch(nullptr, [](const auto&) {});
    settle(state, keep);
    // Returned so that the caller holds the subscription for the length of its benchmark; letting
    // go of it early could unload the list between iterations.
    return keep;
}

void BM_StationsTab(benchmark::State& state) {
    // The variable is not read again. It is there for its lifetime, which spans every screen built
    // below.
    auto keep = stationsTab(state);
    buildAndPaint<app::StationsTab>(state, [] { return std::make_unique<app::StationsTab>(); });
}
BENCHMARK(BM_StationsTab)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StationsTabRepaint(benchmark::State& state) {
    auto keep = stationsTab(state);
    repaint<app::StationsTab>(state, [] { return std::make_unique<app::StationsTab>(); });
}
BENCHMARK(BM_StationsTabRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The feed shows "all" when built; the hostile form selects "shop" at once.
std::unique_ptr<app::MainTab> feed(bool hostile) {
    auto tab = std::make_unique<app::MainTab>();
    // The switch to "shop" happens before the screen is shown, so the first frame painted is
    // already the hostile one.
    if (hostile) tab->selectCategory(QStringLiteral("shop"));
    return tab;
}

// Both categories stay loaded: the tab always watches "all" first.
auto feedSource(benchmark::State& state) {
    backend();
    // Both categories are loaded whatever the argument, so the two forms run with the same data in
    // memory and differ only in what the tab shows.
    std::pair keep{
        app::listingsProvider().watch(QStringLiteral("all"), nullptr, [](const auto&) {}),
        app::listingsProvider().watch(QStringLiteral("shop"), nullptr, [](const auto&) {})};
    settle(state, keep.first);
    settle(state, keep.second);
    return keep;
}

void BM_Feed(benchmark::State& state) {
    auto keep = feedSource(state);
    const bool hostile = state.range(0) != 0;
    // feed() runs inside the timed loop, so the hostile figure includes building the tab and then
    // selecting the category.
    buildAndPaint<app::MainTab>(state, [hostile] { return feed(hostile); });
}
BENCHMARK(BM_Feed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FeedRepaint(benchmark::State& state) {
    auto keep = feedSource(state);
    const bool hostile = state.range(0) != 0;
    // Here feed() runs once, before timing, and the category change is not part of the result.
    repaint<app::MainTab>(state, [hostile] { return feed(hostile); });
}
BENCHMARK(BM_FeedRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

auto unitSource(benchmark::State& state) {
    backend();
    // Ids 1 and 2 are separate routes and separate provider keys, so no switch or clearing is
    // needed, unlike in stationsTab().
    const QString id = state.range(0) ? QStringLiteral("2") : QStringLiteral("1");
    auto keep = app::listingDetailProvider().watch(id, nullptr, [](const auto&) {});
    settle(state, keep);
    return keep;
}

void BM_UnitPage(benchmark::State& state) {
    auto keep = unitSource(state);
    const QString id = state.range(0) ? QStringLiteral("2") : QStringLiteral("1");
    // The id must be the one unitSource() loaded; with another, the page would be built without
    // its data at hand.
    buildAndPaint<app::PropertyDetailScreen>(
        state, [id] { return std::make_unique<app::PropertyDetailScreen>(id); });
}
BENCHMARK(BM_UnitPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnitPageRepaint(benchmark::State& state) {
    auto keep = unitSource(state);
    const QString id = state.range(0) ? QStringLiteral("2") : QStringLiteral("1");
    // Argument 1 shows what painting alone costs with the long title and description, since
    // building the page is left out of the time.
    repaint<app::PropertyDetailScreen>(
        state, [id] { return std::make_unique<app::PropertyDetailScreen>(id); });
}
BENCHMARK(BM_UnitPageRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Takes effect only if set before the QApplication is created; a platform chosen in the
    // environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tk::motion::setScale(0);
    app::prepareApplication(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    app::Config config;
    config.siteRoot = QStringLiteral("https://site.test/");
    // Installs a default configuration with only the site root filled in. It comes after
    // prepareApplication and before the benchmarks, so every screen they build finds this one.
    app::Config::setCurrent(config);
    benchmark::Initialize(&argc, argv);
    // Runs while the QApplication is still alive, which the widgets need.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
