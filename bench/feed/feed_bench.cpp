// The main feed with 60 units served by a loopback backend, offscreen.
//   BM_FeedBuildLayoutPaint  create the tab (units already loaded), lay it out, paint it
//   BM_FeedScrollFrame       move the feed by 48 px and paint the frame
//   BM_FeedMemory            resident memory added by the tab with its 60 pictures loaded
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/config/config.h"
#include "app/main.h"
#include "app/providers/listings_provider.h"
#include "app/screens/main/main_tab.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "toolkit/core/activity.h"
#include "toolkit/core/motion.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/ui/paint/network_image.h"

using namespace zarvel;

namespace {

// Sets the number of records, the number of picture routes and the card count that
// BM_FeedBuildLayoutPaint expects, so the three change together.
constexpr int kUnits = 60;

// Draws one 640 x 400 gradient and returns it as PNG bytes. Decoded at full size with 4 bytes a
// pixel, such a picture takes 1,024,000 bytes, which gives a scale for the figures of
// BM_FeedMemory.
std::string pictureBytes() {
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 400);
    gradient.setColorAt(0, QColor(0x1A, 0x27, 0x44));
    gradient.setColorAt(1, QColor(0xD4, 0xA0, 0x17));
    painter.fillRect(image.rect(), gradient);
    // Painting is finished before the image is read for encoding.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Owns the server and one open subscription. Members are destroyed in reverse order, so the
// subscription goes before the server it loads from. The feed handler captures this, so the object
// must stay at one address; backend() holds it in a static.
struct Backend {
    testing::LoopbackServer server;
    tk::Subscription<app::Loaded<QList<app::Listing>>> keep;  // keeps the units loaded between runs

    Backend() {
        const std::string picture = pictureBytes();
        server.on("GET", "/api/v1/public/app-banners", testing::Reply{200, R"({"data": []})"});
        // The body is put together per request because the picture URLs contain the server's root,
        // which is read when a request arrives and not while routes are being registered. Of the
        // 60 units, every third is reserved (20) and every fourth is featured (15).
        server.on("GET", "/api/v1/public/app-properties", [this](const testing::Recorded&) {
            std::string body = "{\"data\": [";
            for (int i = 1; i <= kUnits; ++i) {
                // The separator goes before each record except the first, which keeps the array
                // valid JSON without a trailing comma.
                body += (i > 1 ? ", " : "");
                body += "{\"id\": " + std::to_string(i) + ", \"title\": \"محل تجاري " +
                        std::to_string(i) +
                        " - القاهرة الجديدة\", \"type\": \"shop\", \"status\": \"" +
                        (i % 3 ? "available" : "reserved") +
                        "\", \"price\": " + std::to_string(1500 * i) +
                        ", \"area\": 42.5, \"floor\": \"الأرضي\", \"is_featured\": " +
                        (i % 4 ? "false" : "true") +
                        ", \"station_name\": \"محطة زارفل التجمع الخامس\", \"images\": [\"" +
                        server.root().toStdString() + "media/u" + std::to_string(i) + ".png\"]}";
            }
            return testing::Reply{200, body + "]}"};
        });
        // Every unit gets its own URL, matching the names written into the feed above, although
        // the bytes behind them are the same.
        for (int i = 1; i <= kUnits; ++i)
            server.on("GET", "/media/u" + std::to_string(i) + ".png",
                      testing::Reply{200, picture, "image/png"});
        server.start();
        app::ApiOptions options;
        options.baseUrl = server.baseUrl();
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        // The service must be in place before the watch below, whose load goes through it.
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
        keep = app::listingsProvider().watch(QStringLiteral("all"), nullptr, [](const auto&) {});
        // qWaitFor keeps processing events while it waits, up to 10 seconds. A timeout only prints
        // a message; the benchmarks still run, and the card count check in BM_FeedBuildLayoutPaint
        // then reports the missing units.
        if (!QTest::qWaitFor([&] { return keep.value().hasData(); }, 10000))
            std::fprintf(stderr, "bench-feed: the units did not load\n");
    }
};

// Built on the first call and shared by all benchmarks here. The constructor waits on Qt events,
// so the first call has to come after main has created the QApplication.
Backend& backend() {
    static Backend instance;
    return instance;
}

// Returns the resident set in kB, or 0 where /proc/self/status cannot be opened or has no such
// line; the memory counters then read 0.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Waits until no activity is pending, at most 20 seconds. After a timeout the caller carries on
// with whatever has loaded by then.
void settlePictures() {
    if (!QTest::qWaitFor([] { return tk::Activity::instance().pending() == 0; }, 20000))
        std::fprintf(stderr, "bench-feed: pictures did not settle\n");
}

void BM_FeedMemory(benchmark::State& state) {
    backend();
    // Starts with no pictures in the memory cache, so loading them falls between the two readings.
    tk::NetworkImage::clearMemoryCache();
    for (auto _ : state) {
        const long before = residentKb();
        auto tab = std::make_unique<app::MainTab>();
        tab->resize(420, 900);
        tab->show();
        settlePictures();
        // The frame is allocated after the first reading and is alive at the second, so its 420 x
        // 900 x 4 bytes, about 1.4 MB, count towards the tab.
        QImage frame(420, 900, QImage::Format_ARGB32_Premultiplied);
        tab->render(&frame);
        const long after = residentKb();
        state.counters["tab with pictures MB"] = double(after - before) / 1024.0;
        state.counters["process RSS MB"] = double(after) / 1024.0;
        tab.reset();
    }
}
// One iteration only: memory freed by a first tab may stay with the process, and a second reading
// would then show too little growth. The counters are also assigned, not summed.
BENCHMARK(BM_FeedMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FeedBuildLayoutPaint(benchmark::State& state) {
    backend();
    QImage frame(420, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        app::MainTab tab;
        tab.resize(420, 900);
        tab.ensurePolished();
        tab.show();
        // Delivers queued events, such as layout requests, before painting. Nothing here waits for
        // pictures, unlike BM_FeedMemory.
        QCoreApplication::sendPostedEvents();
        tab.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        if (tab.cards().size() != kUnits) state.SkipWithError("units not shown");
    }
}
BENCHMARK(BM_FeedBuildLayoutPaint)->Unit(benchmark::kMillisecond);

void BM_FeedScrollFrame(benchmark::State& state) {
    backend();
    app::MainTab tab;
    tab.resize(420, 900);
    tab.show();
    // Pictures are loaded before timing starts, so their arrival does not land in a measured
    // frame.
    settlePictures();
    QScrollBar* bar = tab.scrollArea()->verticalScrollBar();
    QCoreApplication::sendPostedEvents();
    int value = 0;
    for (auto _ : state) {
        // Goes back to the top when the next step would pass the end. With a maximum of 100 the
        // positions are 48, 96, 0, 48 and so on.
        value = value + 48 > bar->maximum() ? 0 : value + 48;
        bar->setValue(value);
        // repaint() paints before it returns, whereas update() would only queue the work and leave
        // it outside the measurement.
        tab.repaint();
    }
    state.counters["scroll range px"] = bar->maximum();
}
BENCHMARK(BM_FeedScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tk::motion::setScale(0);
    app::prepareApplication(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
