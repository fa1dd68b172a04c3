// The catalogue at scale: 200, 2,000 and 20,000 stations (with 3 units at each:
// 600, 6,000 and 60,000 units) made here and served by a loopback backend, with
// and without validators (ETag and 304). Every case is measured as the user meets
// it, through the stations tab inside the home shell, offscreen at 420 x 900:
//   BM_ScaleDecode/N          the station-list reply read into records
//   BM_ScaleFirstVisit/N      the tab opened with no list yet: from the reply
//                             leaving the backend to the list built and painted
//   BM_ScaleRefresh/N/V/C     the home shell's periodic refresh with the tab open,
//                             V validators (1) or none (0), C the percentage of
//                             stations changed (0 or 1), until everything it
//                             started has ended and the window has painted what
//                             it changed
//   BM_ScaleScrollFrame/N     the tab paged one screen down and painted
//   BM_ScaleMemory/N          the process's resident memory with the tab shown, at
//                             once and two seconds later
//   BM_SearchFirstResults/N   the search screen over N stations and 3N units: a
//                             query that every entry matches typed into the
//                             empty field, until its results are painted
//   BM_SearchNewQuery/N       the same screen from one narrower query to another
//                             ("محطة 1" and "محطة 2" in turn: the entries with a
//                             number that starts with the digit)
// With --window-trace N (and QT_QPA_PLATFORM=xcb, under Xvfb) it runs no case but
// shows the home shell in a real window with N stations, scrolls the list from
// end to end, refreshes it with 1 % changed, and prints every frame's time (the
// window's update request: layout, paint and flush) and the longest stall of the
// main thread (the longest gap between turns of its event loop).
// Each timed case reports wall time (manual time), main-thread CPU time (the
// "CPU" column) and, as a counter, the whole process's CPU time (the backend's
// thread included). The tab is found only through what any list
// offers (the source's value, the scroll area, painting), so a list that builds
// only the rows in view is measured the same way.
//
// Run: QT_QPA_PLATFORM=offscreen build/release/bin/bench-catalogue-scale
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/providers/bookings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/screens/home/home_screen.h"
#include "app/screens/search_screen.h"
#include "app/screens/stations/stations_tab.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "toolkit/core/activity.h"
#include "toolkit/core/motion.h"
#include "toolkit/net/http_client.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/controls/text_field.h"

using namespace zarvel;
using app::Station;

namespace {

constexpr int kUnitsPerStation = 3;
// How long the memory case lets the process run on before reading its memory.
constexpr std::chrono::milliseconds kSettleTime{2000};

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').first().toLong();
    return 0;
}

// One station as the backend sends it, about 0.7 KB as the real ones are. Of
// `version`, 1 % of the stations (a different 1 % each time) change their free
// units.
std::string stationJson(int i, int version, int changedPercent) {
    const bool changed = changedPercent > 0 && version > 0 && i % 100 == version % 100;
    const int available = (i + (changed ? version : 0)) % (kUnitsPerStation + 1);
    const std::string n = std::to_string(i);
    return "{\"id\":" + n + ",\"name\":\"محطة زارفل رقم " + n +
           " على الطريق الدائري\",\"name_en\":\"Zarvel station " + n +
           "\",\"description\":\"محطة حديثة تضم وحدات تجارية متنوعة وخدمات متكاملة للسيارات "
           "على مدار اليوم، مع موقف واسع ومصلى ومنطقة استراحة للمسافرين.\",\"latitude\":" +
           std::to_string(30.0 + (i % 1000) * 0.001) +
           ",\"longitude\":31.25,\"address\":\"شارع التسعين الجنوبي، التجمع الخامس\",\"city\":"
           "\"القاهرة الجديدة\",\"governorate\":\"القاهرة\",\"rating\":4.5,\"review_count\":" +
           std::to_string(10 + i % 300) + ",\"is_open\":" + (i % 2 ? "true" : "false") +
           ",\"open_time\":\"06:00\",\"close_time\":\"23:00\",\"total_shops\":" +
           std::to_string(kUnitsPerStation) + ",\"available_shops\":" + std::to_string(available) +
           ",\"parking_spaces\":40,\"area\":4200,\"services\":[\"وقود\",\"غسيل\",\"صيانة\","
           "\"سوبر ماركت\"],\"image_url\":\"https://cdn.example.test/stations/" +
           n +
           ".jpg\",\"created_at\":\"2024-05-01T10:20:30.000000Z\",\"updated_at\":"
           "\"2024-06-01T10:20:30.000000Z\"}";
}

std::string stationsReply(int count, int version, int changedPercent) {
    std::string body = "{\"data\":[";
    body.reserve(std::size_t(count) * 760);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) body += ',';
        body += stationJson(i, version, changedPercent);
    }
    return body + "]}";
}

// `kUnitsPerStation` units at each of `stations` stations, as the feed sends them.
std::string unitsReply(int stations) {
    std::string body = "{\"data\":[";
    body.reserve(std::size_t(stations) * kUnitsPerStation * 300);
    for (int i = 1; i <= stations * kUnitsPerStation; ++i) {
        const std::string station = std::to_string((i - 1) / kUnitsPerStation + 1);
        if (i > 1) body += ',';
        body += "{\"id\":" + std::to_string(i) + ",\"title\":\"وحدة تجارية رقم " +
                std::to_string(i) +
                " بواجهة زجاجية\",\"type\":\"shop\",\"status\":\"available\",\"price\":9000,"
                "\"area\":40,\"station_name\":\"محطة زارفل رقم " +
                station + " على الطريق الدائري\",\"city\":\"القاهرة الجديدة\"}";
    }
    return body + "]}";
}

// The loopback backend: the station list at the size asked for, in its current
// version, with or without an ETag; the bookings empty, and the feed empty
// until a case serves units.
class Backend {
public:
    static Backend& instance() {
        static Backend backend;
        return backend;
    }

    // Serves `count` stations from now on, in version 0.
    void use(int count, bool validators, int changedPercent) {
        std::lock_guard lock(mutex_);
        if (count == count_ && validators == validators_ && changedPercent == changedPercent_ &&
            version_ == 0)
            return;
        count_ = count;
        validators_ = validators;
        changedPercent_ = changedPercent;
        version_ = 0;
        body_ = std::make_shared<const std::string>(stationsReply(count, 0, changedPercent));
    }
    // The next version of the list (the same bytes when nothing changes).
    void nextVersion() {
        std::lock_guard lock(mutex_);
        ++version_;
        body_ = std::make_shared<const std::string>(
            stationsReply(count_, changedPercent_ ? version_ : 0, changedPercent_));
    }
    std::string body() const {
        std::lock_guard lock(mutex_);
        return *body_;
    }
    // The feed from now on: every unit of `stations` stations, whatever limit
    // the request names, so that a search meets the whole catalogue.
    void serveUnits(int stations) {
        std::lock_guard lock(mutex_);
        if (stations == unitStations_) return;
        unitStations_ = stations;
        units_ = std::make_shared<const std::string>(unitsReply(stations));
    }
    testing::LoopbackServer& server() { return server_; }

private:
    Backend() {
        server_.on("GET", "/api/v1/public/stations",
                   [this](const testing::Recorded& request) { return stations(request); });
        server_.on("GET", "/api/v1/bookings", testing::Reply{200, R"({"data": []})"});
        server_.on("GET", "/api/v1/public/app-properties", [this](const testing::Recorded&) {
            std::lock_guard lock(mutex_);
            return testing::Reply{200, *units_, "application/vnd.zarvel.units+json"};
        });
        server_.start();
        app::ApiOptions options;
        options.baseUrl = server_.baseUrl();
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
    }

    testing::Reply stations(const testing::Recorded& request) {
        std::shared_ptr<const std::string> body;
        std::string tag;
        {
            std::lock_guard lock(mutex_);
            body = body_;
            // The changed percentage is part of the tag: a list that did not change
            // keeps its tag from version to version, as a real server's would.
            const int content = changedPercent_ ? version_ : 0;
            tag = "\"" + std::to_string(count_) + "-" + std::to_string(content) + "\"";
            if (!validators_) tag.clear();
        }
        // A JSON type that the loopback server does not compress: it would answer
        // the client's Accept-Encoding with brotli at its slowest setting, a cost
        // of the test server, not of the app (the reference server sends replies
        // as they are).
        const char* type = "application/vnd.zarvel.stations+json";
        if (!tag.empty()) {
            const auto held = request.headers.find("if-none-match");
            if (held != request.headers.end() && held->second == tag)
                return testing::Reply{304, "", "", {{"ETag", tag}}};
            return testing::Reply{200, *body, type, {{"ETag", tag}}};
        }
        return testing::Reply{200, *body, type};
    }

    testing::LoopbackServer server_;
    mutable std::mutex mutex_;
    int count_ = 0;
    bool validators_ = true;
    int changedPercent_ = 0;
    int version_ = 0;
    std::shared_ptr<const std::string> body_ = std::make_shared<const std::string>();
    int unitStations_ = 0;
    std::shared_ptr<const std::string> units_ =
        std::make_shared<const std::string>(R"({"data": []})");
};

// The frame every case paints into, as a window's backing store would be.
QImage& frame() {
    static QImage image(420, 900, QImage::Format_ARGB32_Premultiplied);
    return image;
}

// Runs the event loop until `done` (QTest::qWaitFor sleeps 10 ms a turn, which
// would show in the wall times). A millisecond's nap a turn keeps the polling's
// own cost out of the main thread's CPU time.
template <class F>
bool waitFor(F done) {
    QDeadlineTimer deadline(std::chrono::minutes(10));
    for (;;) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (done()) return true;
        if (deadline.hasExpired()) return false;
        QThread::usleep(1000);
    }
}

void settle() {
    waitFor([] { return tk::Activity::instance().pending() == 0; });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The home shell with the stations tab shown in it.
struct Shell {
    app::StationsTab* tab = new app::StationsTab;
    app::HomeScreen home{tab, QStringLiteral("/home/stations")};

    Shell() {
        // Refreshes come when a case asks for them, not on the shell's clock.
        if (auto* timer = home.findChild<QTimer*>(QStringLiteral("refreshTimer"))) timer->stop();
        home.resize(420, 900);
        home.show();
    }
    void paint() {
        QCoreApplication::sendPostedEvents();
        home.render(&frame());
        benchmark::DoNotOptimize(frame().bits());
    }
    QScrollBar* scrollBar() const {
        auto* area = tab->findChild<QAbstractScrollArea*>();
        return area ? area->verticalScrollBar() : nullptr;
    }
};

// Watches the station list after the tab does (so it is told after the tab
// built its rows) and says when a list of `count` has arrived.
struct ListWatch {
    int lists = 0;
    tk::Subscription<QList<Station>> sub;
    explicit ListWatch(int count) {
        sub = app::stationsProvider().watch(nullptr, [this, count](const auto& value) {
            if (value.hasData() && value.value()->size() == count) ++lists;
        });
        if (sub.value().hasData() && sub.value().value()->size() == count) ++lists;
    }
};

// Waits until the shell shows a list of `count` stations, everything under way
// has ended, and the window is painted.
void showList(Shell& shell, int count) {
    {
        ListWatch first(count);
        waitFor([&] { return first.lists > 0; });
    }
    settle();
    shell.paint();
}

struct Clocks {
    double process0 = 0;
    QElapsedTimer wall;
    void start() {
        wall.start();
        process0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    double wallSeconds() const { return double(wall.nsecsElapsed()) / 1e9; }
    double processMs() const { return (seconds(CLOCK_PROCESS_CPUTIME_ID) - process0) * 1000; }
};

void BM_ScaleDecode(benchmark::State& state) {
    const int count = int(state.range(0));
    tk::net::HttpResponse reply;
    reply.status = 200;
    reply.contentType = "application/json";
    reply.body = QByteArray::fromStdString(stationsReply(count, 0, 0));
    reply.isJson = true;
    reply.jsonDeferred = true;
    for (auto _ : state) benchmark::DoNotOptimize(app::readStationsReply(reply));
    state.counters["reply KB"] = double(reply.body.size()) / 1024.0;
}
BENCHMARK(BM_ScaleDecode)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ScaleFirstVisit(benchmark::State& state) {
    const int count = int(state.range(0));
    Backend& backend = Backend::instance();
    backend.use(count, true, 0);
    tk::clearAllSources();
    double processMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        backend.server().hold("GET", "/api/v1/public/stations");
        auto shell = std::make_unique<Shell>();
        ListWatch watch(count);
        shell->paint();  // the first frame, with the progress ring
        waitFor([&] { return backend.server().held() == 1; });
        state.ResumeTiming();
        Clocks clocks;
        clocks.start();
        backend.server().release();
        waitFor([&] { return watch.lists > 0; });
        shell->paint();
        state.SetIterationTime(clocks.wallSeconds());
        processMs += clocks.processMs();
        if (watch.lists == 0) state.SkipWithError("the list did not arrive");
        state.PauseTiming();
        settle();
        shell.reset();
        tk::clearAllSources();
        state.ResumeTiming();
    }
    state.counters["process CPU ms"] =
        benchmark::Counter(processMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScaleFirstVisit)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScaleRefresh(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool validators = state.range(1) != 0;
    const int changedPercent = int(state.range(2));
    Backend& backend = Backend::instance();
    backend.use(count, validators, changedPercent);
    tk::clearAllSources();
    Shell shell;
    showList(shell, count);
    double processMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        backend.nextVersion();
        const int requests = backend.server().count("GET", "/api/v1/public/stations");
        state.ResumeTiming();
        Clocks clocks;
        clocks.start();
        shell.home.refreshAll();
        // Until the request was answered, what it started has ended, and the
        // frame after it is painted.
        waitFor([&] {
            return backend.server().count("GET", "/api/v1/public/stations") > requests &&
                   tk::Activity::instance().pending() == 0;
        });
        // The window paints what the refresh changed, as a real one would (and
        // nothing when nothing changed).
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        state.SetIterationTime(clocks.wallSeconds());
        processMs += clocks.processMs();
    }
    state.counters["process CPU ms"] =
        benchmark::Counter(processMs, benchmark::Counter::kAvgIterations);
    tk::clearAllSources();
}
BENCHMARK(BM_ScaleRefresh)
    ->ArgsProduct({{200, 2000, 20000}, {1, 0}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScaleScrollFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    Backend& backend = Backend::instance();
    backend.use(count, true, 0);
    tk::clearAllSources();
    Shell shell;
    showList(shell, count);
    QScrollBar* bar = shell.scrollBar();
    if (!bar) {
        state.SkipWithError("no scroll area");
        return;
    }
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        shell.paint();
    }
    state.counters["scroll range px"] = bar->maximum();
    tk::clearAllSources();
}
BENCHMARK(BM_ScaleScrollFrame)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ScaleMemory(benchmark::State& state) {
    const int count = int(state.range(0));
    Backend& backend = Backend::instance();
    backend.use(count, true, 0);
    tk::clearAllSources();
    for (auto _ : state) {
        Shell shell;
        showList(shell, count);
        state.counters["RSS at once MB"] = double(statusKb("VmRSS:")) / 1024.0;
        // And as the process stays with the tab shown, once what it does a
        // moment after a list arrives (handing freed memory back) has run.
        const QDeadlineTimer settled(kSettleTime);
        waitFor([&] { return settled.hasExpired(); });
        state.counters["process RSS MB"] = double(statusKb("VmRSS:")) / 1024.0;
        state.counters["peak RSS MB"] = double(statusKb("VmHWM:")) / 1024.0;
    }
    tk::clearAllSources();
}
// Each size in a process of its own gives its own peak: run with
// --benchmark_filter=BM_ScaleMemory/N.
BENCHMARK(BM_ScaleMemory)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The search screen alone in a window, over the catalogue the backend serves.
struct Search {
    std::unique_ptr<app::SearchScreen> screen;

    explicit Search(int stations) {
        Backend& backend = Backend::instance();
        backend.use(stations, true, 0);
        backend.serveUnits(stations);
        tk::clearAllSources();
        screen = std::make_unique<app::SearchScreen>();
        screen->resize(420, 900);
        screen->show();
        // Both lists in before any case types.
        type(QStringLiteral("محطة"));
        waitFor([&] {
            return screen->view() == app::SearchScreen::View::results &&
                   tk::Activity::instance().pending() == 0;
        });
        settle();
        paint();
    }
    ~Search() {
        screen.reset();
        tk::clearAllSources();
    }
    void type(const QString& query) { screen->queryField()->setText(query); }
    void paint() {
        QCoreApplication::sendPostedEvents();
        screen->render(&frame());
        benchmark::DoNotOptimize(frame().bits());
    }
};

void BM_SearchFirstResults(benchmark::State& state) {
    const int count = int(state.range(0));
    Search search(count);
    for (auto _ : state) {
        state.PauseTiming();
        search.type({});
        search.paint();
        state.ResumeTiming();
        search.type(QStringLiteral("محطة"));
        search.paint();
    }
    state.counters["tiles built"] = double(search.screen->results().size());
}
BENCHMARK(BM_SearchFirstResults)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SearchNewQuery(benchmark::State& state) {
    const int count = int(state.range(0));
    Search search(count);
    search.type(QStringLiteral("محطة 1"));
    search.paint();
    int turn = 0;
    for (auto _ : state) {
        search.type(++turn % 2 ? QStringLiteral("محطة 2") : QStringLiteral("محطة 1"));
        search.paint();
    }
    state.counters["tiles built"] = double(search.screen->results().size());
}
BENCHMARK(BM_SearchNewQuery)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Whatever the first list of a run meets once (the system's font database, the
// shaping of the first Arabic texts, Qt's first network reply) before any case.
void warmUp() {
    Backend& backend = Backend::instance();
    backend.use(200, true, 0);
    {
        Shell shell;
        showList(shell, 200);
    }
    tk::clearAllSources();
}

// Times each frame of one window: the handling of its update requests.
class TracingApplication : public QApplication {
public:
    using QApplication::QApplication;

    QWidget* traced = nullptr;
    std::vector<std::pair<double, double>> frames;  // at (s since start), took (ms)
    QElapsedTimer clock;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!traced || receiver != traced || event->type() != QEvent::UpdateRequest)
            return QApplication::notify(receiver, event);
        const qint64 start = clock.nsecsElapsed();
        const bool handled = QApplication::notify(receiver, event);
        const qint64 end = clock.nsecsElapsed();
        frames.emplace_back(double(start) / 1e9, double(end - start) / 1e6);
        return handled;
    }
};

// The longest time the event loop did not turn, sampled by a timer that asks to
// run at every turn.
struct StallWatch {
    QTimer tick;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    StallWatch() {
        clock.start();
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        tick.start();
    }
    double longestMs() const { return double(longest) / 1e6; }
    void reset() {
        last = clock.nsecsElapsed();
        longest = 0;
    }
};

void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

double longestFrame(const TracingApplication& app, std::size_t from) {
    double longest = 0;
    for (std::size_t i = from; i < app.frames.size(); ++i)
        longest = std::max(longest, app.frames[i].second);
    return longest;
}

int windowTrace(TracingApplication& app, int count) {
    Backend& backend = Backend::instance();
    backend.use(count, true, 1);
    app.clock.start();
    auto shell = std::make_unique<Shell>();
    app.traced = &shell->home;
    StallWatch stalls;
    std::printf("phase,frame_at_s,frame_ms\n");
    auto report = [&](const char* phase, std::size_t from, double stallMs) {
        for (std::size_t i = from; i < app.frames.size(); ++i)
            std::printf("%s,%.4f,%.3f\n", phase, app.frames[i].first, app.frames[i].second);
        std::fprintf(stderr, "%-8s frames %4zu  longest frame %7.2f ms  longest stall %7.2f ms\n",
                     phase, app.frames.size() - from, longestFrame(app, from), stallMs);
    };

    // Shown: from the tab's first frame until the list is painted.
    std::size_t from = app.frames.size();
    stalls.reset();
    {
        ListWatch watch(count);
        waitFor([&] { return watch.lists > 0; });
    }
    runFor(500);
    report("shown", from, stalls.longestMs());

    // Scrolled from end to end and back, a frame at a time, as a fast fling would.
    QScrollBar* bar = shell->scrollBar();
    if (!bar) return 1;
    from = app.frames.size();
    stalls.reset();
    const int step = std::max(bar->pageStep(), bar->maximum() / 600);
    for (int value = 0; value <= bar->maximum(); value += step) {
        bar->setValue(value);
        runFor(4);
    }
    bar->setValue(bar->maximum());
    runFor(50);
    for (int value = bar->maximum(); value >= 0; value -= step) {
        bar->setValue(value);
        runFor(4);
    }
    bar->setValue(0);
    runFor(50);
    report("scrolled", from, stalls.longestMs());

    // Refreshed with 1 % of the stations changed, while a part of the list shows.
    bar->setValue(bar->maximum() / 2);
    runFor(200);
    backend.nextVersion();  // the backend's new reply, made before the clocks start
    from = app.frames.size();
    stalls.reset();
    const int requests = backend.server().count("GET", "/api/v1/public/stations");
    shell->home.refreshAll();
    waitFor([&] {
        return backend.server().count("GET", "/api/v1/public/stations") > requests &&
               tk::Activity::instance().pending() == 0;
    });
    runFor(500);
    report("refresh", from, stalls.longestMs());
    std::fprintf(stderr, "all      frames %4zu  longest frame %7.2f ms\n", app.frames.size(),
                 longestFrame(app, 0));
    app.traced = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int traceCount = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--window-trace") == 0) traceCount = std::atoi(argv[i + 1]);
    TracingApplication application(argc, argv);
    tk::motion::setScale(0);
    app::prepareApplication(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    if (traceCount > 0) return windowTrace(application, traceCount);
    benchmark::Initialize(&argc, argv);
    warmUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
