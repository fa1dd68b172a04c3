/*
 * Loads the unit feed and single unit records. The feed is requested undecoded, so readFeedReply
 * can read it through simdjson and fall back to the nlohmann path; both paths skip non-object
 * elements and throw on a "data" of the wrong kind. The providers run all reading inside orFailed
 * or recordOrFailed, which turn exceptions into marked results.
 */
#include "app/providers/listings_provider.h"

#include "app/models/fast_read.h"
#include "app/models/record_error.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

namespace zarvel::app {

using Json = nlohmann::json;

namespace {

// The feed from a simdjson document, by the rules of dataList.
QList<Listing> readFeed(const fast_read::Value& root) {
    QList<Listing> listings;
    const fast_read::Object reply(root);
    const auto data = reply.find("data");
    if (!data) return listings;
    simdjson::dom::array elements;
    // get() returns an error code, which is non-zero when "data" is not an array.
    if (data->get_array().get(elements)) throw RecordError("\"data\" must be a list");
    listings.reserve(qsizetype(elements.size()));
    for (const fast_read::Value element : elements)
        if (element.is_object())
            listings.append(Listing::fromFeedDocument(fast_read::Object(element)));
    return listings;
}

}  // namespace

QList<Listing> readFeedReply(const tk::net::HttpResponse& reply) {
    // A body that fast_read::parse gives nothing for is not an error yet: it drops to the path
    // below, which decides the outcome.
    if (reply.jsonDeferred)
        if (const auto root = fast_read::parse(reply.body)) return readFeed(*root);
    QList<Listing> listings;
    for (const Json& element : dataList(ApiService::decodedData(reply)))
        if (element.is_object()) listings.append(Listing::fromFeedJson(element));
    return listings;
}

const tk::Family<QString, Loaded<QList<Listing>>>& listingsProvider() {
    static const tk::Family<QString, Loaded<QList<Listing>>> family(
        [](const QString& category, QObject* context, auto done) {
            // The category is encoded because a raw "&" in it would start another query parameter.
            const QString path = QStringLiteral("public/app-properties?type=") +
                                 tk::net::encodeQueryValue(category) + QStringLiteral("&limit=60");
            ApiService::instance().getDeferred(
                path, context, [done](tk::Result<tk::net::HttpResponse> reply) {
                    done(orFailed<QList<Listing>>([&] { return readFeedReply(reply.get()); }));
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
                    // The return type is spelled out because the lambda returns both nullopt and a
                    // Listing. The early nullopt returns are answers, not marked as failed; only
                    // exceptions reach the failure branch.
                    done(recordOrFailed<Listing>([&]() -> std::optional<Listing> {
                        const Json& object = reply.get();
                        if (!object.is_object()) return std::nullopt;
                        const auto data = object.find("data");
                        if (data == object.end() || !data->is_object()) return std::nullopt;
                        const auto blocked = data->find("blocked");
                        // The type is checked before get<bool>(), which throws on other kinds; a
                        // "blocked" holding 1 or "true" therefore does not hide the unit.
                        if (blocked != data->end() && blocked->is_boolean() && blocked->get<bool>())
                            return std::nullopt;
                        return Listing::fromDetailJson(*data);
                    }));
                });
        });
    return family;
}

}  // namespace zarvel::app
