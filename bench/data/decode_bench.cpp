// Decoding backend replies into records: a 60-listing feed and a 200-station list,
// from the reply bytes to the records as the sources read them (BM_Feed60,
// BM_Stations200), and through the generic tree that other replies and the
// fallback take (the ...Generic cases).
#include <benchmark/benchmark.h>

#include <QList>

#include <nlohmann/json.hpp>
#include <string>

#include "app/models/data_envelope.h"
#include "app/models/listing.h"
#include "app/models/station.h"
#include "app/providers/listings_provider.h"
#include "app/providers/source_helpers.h"
#include "app/providers/stations_provider.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// Each record is derived from its index, so every run decodes the same bytes. With count 60, the
// 20 indexes divisible by 3 are rented, the 12 divisible by 5 are featured, and shops alternate
// with restaurants. Prices run from 12000 to 26779.5 in steps of 250.5.
std::string feedReply(int count) {
    json data = json::array();
    for (int i = 0; i < count; ++i) {
        // A nested list whose elements are all pairs starting with a string becomes a JSON object;
        // a plain list of strings, such as features or images, becomes an array.
        data.push_back({{"id", i},
                        {"title", "محل رقم " + std::to_string(i) + " بمحطة الطريق الدائري"},
                        {"type", i % 2 ? "shop" : "restaurant"},
                        {"status", i % 3 ? "available" : "rented"},
                        {"price", 12000 + i * 250.5},
                        {"price_unit", "EGP/month"},
                        {"area", 35.5 + i},
                        {"floor", "الأرضي"},
                        {"description", std::string(300, 'x')},
                        {"features", {"تكييف", "واجهة زجاجية", "موقف سيارات"}},
                        {"parking_spaces", 4},
                        {"is_featured", i % 5 == 0},
                        {"images",
                         {"https://cdn.example.test/p/" + std::to_string(i) + "/1.jpg",
                          "https://cdn.example.test/p/" + std::to_string(i) + "/2.jpg"}},
                        {"station_name", "محطة النصر"},
                        {"city", "مدينة نصر"},
                        {"governorate", "القاهرة"},
                        {"latitude", 30.05 + i * 0.001},
                        {"longitude", 31.33}});
    }
    // Readers look for the records under "data". dump() writes compact JSON and leaves Arabic as
    // UTF-8, two bytes a letter, so the body has more bytes than characters.
    return json{{"data", data}, {"success", true}}.dump();
}

// Same envelope as feedReply but without "success". Only the id, the two names and the latitude
// change from record to record; 200 records span latitudes 30.0 to 31.99.
std::string stationsReply(int count) {
    json data = json::array();
    for (int i = 0; i < count; ++i) {
        data.push_back({{"id", i},
                        {"name", "محطة " + std::to_string(i)},
                        {"name_en", "Station " + std::to_string(i)},
                        {"description", std::string(200, 'y')},
                        {"latitude", 30.0 + i * 0.01},
                        {"longitude", 31.2},
                        {"address", "طريق السويس"},
                        {"city", "القاهرة"},
                        {"governorate", "القاهرة"},
                        {"rating", 4.5},
                        {"review_count", 120},
                        {"is_open", true},
                        {"open_time", "06:00"},
                        {"close_time", "23:00"},
                        {"total_shops", 12},
                        {"available_shops", 3},
                        {"parking_spaces", 40},
                        {"area", 2500},
                        {"services", {"وقود", "غسيل", "صيانة", "سوبر ماركت"}},
                        {"image_url", "https://cdn.example.test/s.jpg"},
                        {"created_at", "2024-05-01T10:20:30.000000Z"},
                        {"updated_at", "2024-06-01T10:20:30.000000Z"}});
    }
    return json{{"data", data}}.dump();
}

// A reply as getDeferred hands it to a source.
tk::net::HttpResponse deferred(const std::string& body) {
    tk::net::HttpResponse reply;
    reply.status = 200;
    reply.contentType = "application/json";
    reply.body = QByteArray::fromStdString(body);
    reply.isJson = true;
    // Marks the body as JSON that has not been parsed yet. No parsed tree is filled in here, so a
    // reader given this reply has to work from the raw bytes.
    reply.jsonDeferred = true;
    return reply;
}

void BM_Feed60(benchmark::State& state) {
    // The reply is generated once, outside the loop, so only reading it is timed. It is const, and
    // each iteration starts from the same bytes.
    const tk::net::HttpResponse reply = deferred(feedReply(60));
    for (auto _ : state) benchmark::DoNotOptimize(readFeedReply(reply));
    // The label gives the body size in bytes, which lets a time be turned into throughput when
    // records change size.
    state.SetLabel(std::to_string(reply.body.size()) + " bytes");
}
BENCHMARK(BM_Feed60)->Unit(benchmark::kMicrosecond);

void BM_Stations200(benchmark::State& state) {
    const tk::net::HttpResponse reply = deferred(stationsReply(200));
    // Passing the result to DoNotOptimize keeps the compiler from dropping a decode whose records
    // nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(readStationsReply(reply));
    state.SetLabel(std::to_string(reply.body.size()) + " bytes");
}
BENCHMARK(BM_Stations200)->Unit(benchmark::kMicrosecond);

void BM_Feed60Generic(benchmark::State& state) {
    const QByteArray body = QByteArray::fromStdString(feedReply(60));
    for (auto _ : state) {
        const auto reply = tk::net::HttpClient::decode(200, "application/json", body);
        QList<Listing> listings;
        for (const json* element :
             zarvel::app::envelope::list(reply.data, zarvel::app::envelope::kCatalogue))
            listings.append(Listing::fromFeedJson(*element));
        benchmark::DoNotOptimize(listings);
    }
}
BENCHMARK(BM_Feed60Generic)->Unit(benchmark::kMicrosecond);

void BM_Stations200Generic(benchmark::State& state) {
    const QByteArray body = QByteArray::fromStdString(stationsReply(200));
    for (auto _ : state) {
        const auto reply = tk::net::HttpClient::decode(200, "application/json", body);
        QList<Station> stations;
        // Unlike the feed loop above, this one converts each element that listElements yields
        // without testing its kind first.
        for (const json& element : ApiService::listElements(reply.data))
            stations.append(Station::fromJson(element));
        benchmark::DoNotOptimize(stations);
    }
}
BENCHMARK(BM_Stations200Generic)->Unit(benchmark::kMicrosecond);

// The labels a card shows, over the decoded feed.
void BM_FeedLabels60(benchmark::State& state) {
    // Parsing and decoding stay outside the timed loop, leaving only the label calls. The lookup
    // of "data" below is on a const value, where nlohmann requires the key to exist; feedReply
    // writes it even for a count of 0.
    const json reply = json::parse(feedReply(60));
    QList<Listing> listings;
    for (const json& element : reply["data"]) listings.append(Listing::fromFeedJson(element));
    for (auto _ : state) {
        // One iteration makes four calls on each of 60 listings, 240 in total, so divide the
        // reported time by 60 for the cost per card.
        for (const Listing& l : listings) {
            benchmark::DoNotOptimize(l.priceShort());
            benchmark::DoNotOptimize(l.currencyShort());
            benchmark::DoNotOptimize(l.typeLabel());
            benchmark::DoNotOptimize(l.statusInfo());
        }
    }
}
BENCHMARK(BM_FeedLabels60)->Unit(benchmark::kMicrosecond);

}  // namespace
