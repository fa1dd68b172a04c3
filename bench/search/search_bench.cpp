// Matching typed queries against 200 stations and 1,000 units: building the
// folded index when the catalogue arrives, and one match per keystroke. A
// frame at 60 Hz is 16.7 ms; a keystroke's match should be a small part of it.
#include <benchmark/benchmark.h>

#include <array>

#include "app/services/catalogue_search.h"

using namespace zarvel::app;

namespace {

constexpr int kStations = 200;
constexpr int kUnits = 1000;

const std::array<QString, 8> kCities = {
    QStringLiteral("القاهرة الجديدة"),
    QStringLiteral("مدينة نصر"),
    QStringLiteral("الشيخ زايد"),
    QStringLiteral("الإسكندرية"),
    QStringLiteral("طنطا"),
    QStringLiteral("المنصورة"),
    QStringLiteral("أسيوط"),
    QStringLiteral("السادس من أكتوبر"),
};
const std::array<QString, 6> kTypes = {
    QStringLiteral("shop"),     QStringLiteral("cafe"),      QStringLiteral("restaurant"),
    QStringLiteral("pharmacy"), QStringLiteral("warehouse"), QStringLiteral("office"),
};

QList<Station> stations() {
    QList<Station> out;
    for (int i = 0; i < kStations; ++i) {
        Station s;
        s.id = QString::number(i);
        s.name = QStringLiteral("محطة زارفل رقم %1 على الطريق الدائري").arg(i);
        s.nameEn = QStringLiteral("Zarvel Station %1").arg(i);
        s.city = kCities[size_t(i) % kCities.size()];
        s.governorate = QStringLiteral("القاهرة");
        s.address = QStringLiteral("شارع التسعين الجنوبي، التجمع الخامس، مبنى %1").arg(i);
        out << s;
    }
    return out;
}

QList<Listing> units(const QList<Station>& stations) {
    QList<Listing> out;
    for (int i = 0; i < kUnits; ++i) {
        const Station& s = stations[i % stations.size()];
        Listing u;
        u.id = QString::number(i);
        u.title = QStringLiteral("وحدة تجارية مميزة رقم %1 بواجهة زجاجية").arg(i);
        u.type = kTypes[size_t(i) % kTypes.size()];
        u.stationName = s.name;
        u.city = s.city;
        out << u;
    }
    return out;
}

const CatalogueSearch& index() {
    static const QList<Station> s = stations();
    static const CatalogueSearch search(s, units(s));
    return search;
}

void BM_BuildIndex(benchmark::State& state) {
    const QList<Station> s = stations();
    const QList<Listing> u = units(s);
    for (auto _ : state) {
        CatalogueSearch search(s, u);
        benchmark::DoNotOptimize(search);
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMicrosecond);

// Queries as a user types them: one letter, a word, two words, a miss, and a
// space (which lists all 1,200 entries).
void BM_Match(benchmark::State& state) {
    static const std::array<QString, 6> queries = {
        QStringLiteral("ا"),         QStringLiteral("محطة"),   QStringLiteral("القاهره الجديده"),
        QStringLiteral("صيدليه ٤٥"), QStringLiteral("مطعمxx"), QStringLiteral(" "),
    };
    const QString& query = queries[size_t(state.range(0))];
    const CatalogueSearch& search = index();
    size_t hits = 0;
    for (auto _ : state) {
        const auto result = search.match(query);
        hits = size_t(result.size());
        benchmark::DoNotOptimize(result);
    }
    state.counters["hits"] = double(hits);
    state.SetLabel(query.toStdString());
}
BENCHMARK(BM_Match)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
