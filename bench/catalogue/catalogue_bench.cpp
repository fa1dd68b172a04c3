// Building, laying out and painting the stations list (60 row cards) and one
// station page offscreen.
//   BM_StationRows60       60 row cards in a plain column, every one painted
//   BM_StationRows60Fresh  the same with names never shown before, as a first
//                          load meets them (BM_StationRows60 repeats its names,
//                          as a reload of the same list does)
//   BM_StationsTab60       the stations tab with 60 stations from a loopback
//                          backend, in a 420 x 900 window: built, laid out and
//                          painted as the user first sees it
//   BM_StationsTabScroll   that tab scrolled one screen down and painted: one
//                          frame of paging through the list
//   BM_StationPage         one station page
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <QTest>

#include <memory>
#include <string>

#include "app/main.h"
#include "app/models/station.h"
#include "app/providers/stations_provider.h"
#include "app/screens/station/station_detail_screen.h"
#include "app/screens/stations/station_row_card.h"
#include "app/screens/stations/stations_tab.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "toolkit/core/motion.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/ui/layout/virtual_list.h"

using namespace zarvel::app;

namespace {

// Times the catalogue's widgets by building them, laying them out and rendering them into a
// 420-wide in-memory image. The row and page cases take made-up stations straight from one
// generator. The tab cases serve those stations as JSON through a local server, and load them
// through the app's own service and provider before timing starts. That backend is built on a
// case's first call, so it relies on main having already created the application object.
Station sampleStation(int i, int round = 0) {
    Station s;
    s.id = QString::number(i);
    s.name = QStringLiteral("محطة زارفل رقم %1 على الطريق الدائري").arg(i);
    // Round 0 leaves the name unsuffixed; station 7 in round 2 gets 7 inside the name and 2 at its
    // end.
    if (round > 0) s.name += QStringLiteral(" %1").arg(round);
    s.city = QStringLiteral("القاهرة الجديدة");
    s.governorate = QStringLiteral("القاهرة");
    s.address = QStringLiteral("شارع التسعين الجنوبي، التجمع الخامس");
    s.description = QStringLiteral("محطة حديثة تضم وحدات تجارية متنوعة وخدمات متكاملة للسيارات.");
    s.rating = 4.25;
    s.isOpen = i % 2 == 0;
    s.openTime = QStringLiteral("06:00");
    s.closeTime = QStringLiteral("23:00");
    s.availableShops = 3;
    s.totalShops = 6;
    s.parkingSpaces = 40;
    s.area = 4200;
    s.services = {QStringLiteral("مكيف"), QStringLiteral("موقف"), QStringLiteral("مسجد")};
    return s;
}

void paint(QWidget& widget) {
    // Declared before the painter, so the painter ends before the image it draws on is freed.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    widget.render(&painter);
}

// Building and destroying the cards both fall inside the caller's timed loop; the cards are
// children of the list and go with it.
void paintRows(int round) {
    QWidget list;
    list.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&list);
    layout->setSpacing(12);
    for (int i = 0; i < 60; ++i)
        layout->addWidget(new StationRowCard(sampleStation(i, round), &list));
    // Taking the full hinted height keeps all 60 cards inside the painted area, so none is clipped
    // away.
    list.resize(420, list.sizeHint().height());
    // The list is never shown, so its layout is run by hand to place the cards before painting.
    layout->activate();
    paint(list);
}

void BM_StationRows60(benchmark::State& state) {
    for (auto _ : state) paintRows(0);
}
BENCHMARK(BM_StationRows60)->Unit(benchmark::kMillisecond);

void BM_StationRows60Fresh(benchmark::State& state) {
    // Static because the library may call this function several times with different iteration
    // counts; a local counter would start again and repeat names. The first round used is 1, as
    // round 0 gives the names of the repeating case.
    static int round = 0;
    for (auto _ : state) paintRows(++round);
}
BENCHMARK(BM_StationRows60Fresh)->Unit(benchmark::kMillisecond);

// Serves 60 stations and keeps them loaded between runs, as the home shell does.
struct Backend {
    // Declared before the subscription, so it is destroyed after it.
    zarvel::testing::LoopbackServer server;
    tk::Subscription<QList<Station>> keep;

    Backend() {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= 60; ++i) list.push_back(sampleStation(i).toJson());
        server.on("GET", "/api/v1/public/stations",
                  zarvel::testing::Reply{200, nlohmann::json{{"data", list}}.dump()});
        server.start();
        ApiOptions options;
        options.baseUrl = server.baseUrl();
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        // Installed before the watch below, so that the list is requested from this server.
        ApiService::setInstance(std::make_unique<ApiService>(std::move(options)));
        // The callback does nothing; holding the subscription is what matters.
        keep = stationsProvider().watch(nullptr, [](const auto&) {});
        // Runs the event loop until data arrives, for 10 seconds at most. A timeout only prints;
        // the cases then find a count other than 60 and report an error.
        if (!QTest::qWaitFor([&] { return keep.value().hasData(); }, 10000))
            std::fprintf(stderr, "bench-catalogue: the stations did not load\n");
    }
};

void BM_StationsTab60(benchmark::State& state) {
    static Backend backend;
    QImage frame(420, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        StationsTab tab;
        tab.resize(420, 900);
        tab.show();
        // Delivers events already queued, such as layout requests, without waiting for new ones,
        // so the render sees the settled geometry.
        QCoreApplication::sendPostedEvents();
        tab.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        if (tab.list()->count() != 60) state.SkipWithError("stations not shown");
    }
}
BENCHMARK(BM_StationsTab60)->Unit(benchmark::kMillisecond);

void BM_StationsTabScroll(benchmark::State& state) {
    // A separate object from the one in the tab case: constructing it starts another server and
    // replaces the service instance.
    static Backend backend;
    QImage frame(420, 900, QImage::Format_ARGB32_Premultiplied);
    StationsTab tab;
    tab.resize(420, 900);
    tab.show();
    QCoreApplication::sendPostedEvents();
    tab.render(&frame);
    auto* area = tab.findChild<QAbstractScrollArea*>();
    // Checked once before timing, since the loop uses the scroll bar without testing it.
    if (!area || tab.list()->count() != 60) {
        state.SkipWithError("stations not shown");
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Wraps to the top when a full page no longer fits: with a page of 800 and a maximum of
        // 2000 the positions run 0, 800, 1600, 0. The jump back is timed like any other frame.
        bar->setValue(next > bar->maximum() ? 0 : next);
        QCoreApplication::sendPostedEvents();
        tab.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_StationsTabScroll)->Unit(benchmark::kMillisecond);

void BM_StationPage(benchmark::State& state) {
    const Station station = sampleStation(1);
    for (auto _ : state) {
        StationDetailContent page(station);
        page.resize(420, 860);
        page.layout()->activate();
        paint(page);
    }
}
BENCHMARK(BM_StationPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tk::motion::setScale(0);
    prepareApplication(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
