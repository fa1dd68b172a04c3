#include "app/providers/stations_provider.h"

#include "app/models/record_error.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

namespace zarvel::app {

using Json = nlohmann::json;

const tk::Provider<QList<Station>>& stationsProvider() {
    static const tk::Provider<QList<Station>> provider([](QObject* context, auto done) {
        ApiService::instance().getList<Station>(QStringLiteral("public/stations"),
                                                &Station::fromJson, context, std::move(done));
    });
    return provider;
}

const tk::Provider<QList<Json>>& stationsMapProvider() {
    static const tk::Provider<QList<Json>> provider([](QObject* context, auto done) {
        ApiService::instance().get(
            QStringLiteral("public/map-data"), context, [done](tk::Result<Json> reply) {
                done(orEmpty<QList<Json>>([&] {
                    QList<Json> points;
                    for (const Json& point : dataList(reply.get())) {
                        if (!point.is_object()) throw RecordError("a map point must be an object");
                        points.append(point);
                    }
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
                        return Station::fromJson(dataObjectOrWhole(reply.get()));
                    }));
                });
        });
    return family;
}

}  // namespace zarvel::app
