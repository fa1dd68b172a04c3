#include "app/providers/listings_provider.h"

#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

namespace zarvel::app {

using Json = nlohmann::json;

const tk::Family<QString, Loaded<QList<Listing>>>& listingsProvider() {
    static const tk::Family<QString, Loaded<QList<Listing>>> family(
        [](const QString& category, QObject* context, auto done) {
            const QString path = QStringLiteral("public/app-properties?type=") +
                                 tk::net::encodeQueryValue(category) + QStringLiteral("&limit=60");
            ApiService::instance().get(path, context, [done](tk::Result<Json> reply) {
                done(orFailed<QList<Listing>>([&] {
                    QList<Listing> listings;
                    for (const Json& element : dataList(reply.get()))
                        if (element.is_object()) listings.append(Listing::fromFeedJson(element));
                    return listings;
                }));
            });
        });
    return family;
}

const tk::Family<QString, Loaded<std::optional<Listing>>>& listingDetailProvider() {
    static const tk::Family<QString, Loaded<std::optional<Listing>>> family(
        [](const QString& id, QObject* context, auto done) {
            ApiService::instance().get(
                QStringLiteral("public/properties/") + tk::net::encodePathSegment(id), context,
                [done](tk::Result<Json> reply) {
                    done(recordOrFailed<Listing>([&]() -> std::optional<Listing> {
                        const Json& object = reply.get();
                        if (!object.is_object()) return std::nullopt;
                        const auto data = object.find("data");
                        if (data == object.end() || !data->is_object()) return std::nullopt;
                        const auto blocked = data->find("blocked");
                        if (blocked != data->end() && blocked->is_boolean() && blocked->get<bool>())
                            return std::nullopt;
                        return Listing::fromDetailJson(*data);
                    }));
                });
        });
    return family;
}

}  // namespace zarvel::app
