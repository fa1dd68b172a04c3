#include "app/providers/stations_provider.h"

#include "app/models/data_envelope.h"
#include "app/models/fast_read.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

namespace zarvel::app {

using Json = nlohmann::json;

namespace {

// The stations from a simdjson document: every element is checked to be an
// object before any is read.
QList<Station> readStations(const fast_read::Value& root) {
    const std::vector<fast_read::Value> elements = fast_read::dataList(root, envelope::kStations);
    QList<Station> stations;
    stations.reserve(qsizetype(elements.size()));
    for (const fast_read::Value& element : elements)
        stations.append(Station::fromDocument(fast_read::Object(element)));
    return stations;
}

}  // namespace

QList<Station> readStationsReply(const tk::net::HttpResponse& reply) {
    if (reply.jsonDeferred)
        if (const auto root = fast_read::parse(reply.body)) return readStations(*root);
    QList<Station> stations;
    for (const Json& element : ApiService::listElements(ApiService::decodedData(reply)))
        stations.append(Station::fromJson(element));
    return stations;
}

const tk::Provider<QList<Station>>& stationsProvider() {
    static const tk::Provider<QList<Station>> provider([](QObject* context, auto done) {
        ApiService::instance().getDeferred(
            QStringLiteral("public/stations"), context,
            [done = std::move(done)](tk::Result<tk::net::HttpResponse> reply) {
                done(tk::Result<QList<Station>>::capture(
                    [&] { return readStationsReply(reply.get()); }));
            });
    });
    return provider;
}

const tk::Provider<QList<Json>>& stationsMapProvider() {
    static const tk::Provider<QList<Json>> provider([](QObject* context, auto done) {
        ApiService::instance().get(
            QStringLiteral("public/map-data"), context, [done](tk::Result<Json> reply) {
                done(orEmpty<QList<Json>>([&] {
                    QList<Json> points;
                    for (const Json* point : envelope::list(reply.get(), envelope::kRecords))
                        points.append(*point);
                    return points;
                }));
            });
    });
    return provider;
}

const tk::Family<QString, Loaded<std::optional<Station>>>& stationDetailProvider() {
    static const tk::Family<QString, Loaded<std::optional<Station>>> family(
        [](const QString& id, QObject* context, auto done) {
            ApiService::instance().get(
                QStringLiteral("public/stations/") + tk::net::encodePathSegment(id), context,
                [done](tk::Result<Json> reply) {
                    done(recordOrFailed<Station>([&]() -> std::optional<Station> {
                        return Station::fromJson(
                            *envelope::object(reply.get(), envelope::kRecordOrWhole));
                    }));
                });
        });
    return family;
}

}  // namespace zarvel::app
