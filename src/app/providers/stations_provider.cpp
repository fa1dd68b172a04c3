#include "app/providers/stations_provider.h"

#include "app/models/data_envelope.h"
#include "app/models/fast_read.h"
#include "app/models/text_pool.h"
#include "app/providers/source_helpers.h"
#include "app/providers/tagged_get.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

namespace zarvel::app {

using Json = nlohmann::json;

namespace {

// Above this, a reply's parser memory is given back once the reply is read.
constexpr qsizetype kLargeReply = 1024 * 1024;

// The stations from a simdjson document: every element is checked to be an
// object before any is read.
QList<Station> readStations(const fast_read::Value& root) {
    const std::vector<fast_read::Value> elements = fast_read::dataList(root, envelope::kStations);
    const QDateTime now = QDateTime::currentDateTime();
    QList<Station> stations;
    stations.reserve(qsizetype(elements.size()));
    TextPool pool;
    for (const fast_read::Value& element : elements)
        stations.append(Station::fromDocument(fast_read::Object(element), now, &pool));
    return stations;
}

// The stations of a reply; with `body` (the reply's own), the body is let go
// once parsed: the document holds its own copy of every text, and the body, the
// document and the records never need to be held at once.
QList<Station> readReply(const tk::net::HttpResponse& reply, QByteArray* body) {
    if (reply.jsonDeferred) {
        const bool large = reply.body.size() > kLargeReply;
        if (const auto root = fast_read::parse(reply.body)) {
            if (body) *body = QByteArray();
            QList<Station> stations = readStations(*root);
            // A long list leaves the parser holding several times its size.
            if (large) fast_read::releaseParser();
            return stations;
        }
    }
    QList<Station> stations;
    for (const Json& element : ApiService::listElements(ApiService::decodedData(reply)))
        stations.append(Station::fromJson(element));
    return stations;
}

}  // namespace

QList<Station> readStationsReply(const tk::net::HttpResponse& reply) {
    return readReply(reply, nullptr);
}

const tk::Provider<QList<Station>>& stationsProvider() {
    static const tk::Provider<QList<Station>> provider(
        [](QObject* context, const QByteArray& tag, auto done) {
            taggedGet<QList<Station>>(
                QStringLiteral("public/stations"), context, tag,
                [](tk::Result<tk::net::HttpResponse>& reply) {
                    tk::net::HttpResponse& response = reply.get();
                    return readReply(response, &response.body);
                },
                std::move(done));
        });
    return provider;
}

QList<Json> readMapPoints(const tk::Result<tk::net::HttpResponse>& reply) {
    return orEmpty<QList<Json>>([&] {
               QList<Json> points;
               const Json data = ApiService::decodedData(reply.get());
               for (const Json* point : envelope::list(data, envelope::kRecords))
                   points.append(*point);
               return points;
           })
        .get();
}

const tk::Provider<QList<Json>>& stationsMapProvider() {
    static const tk::Provider<QList<Json>> provider(
        [](QObject* context, const QByteArray& tag, auto done) {
            taggedGet<QList<Json>>(QStringLiteral("public/map-data"), context, tag, readMapPoints,
                                   std::move(done));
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
