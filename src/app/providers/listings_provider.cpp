/*
 * Loads the catalogue's units: a feed per category and one detail record per id, each family keyed
 * by that text. The feed is fetched undecoded so that readFeedReply can choose the parser, while
 * the detail arrives as decoded JSON. Both read inside a helper that turns exceptions into a
 * Loaded value, so the readers simply throw.
 */
#include "app/providers/listings_provider.h"

#include "app/models/data_envelope.h"
#include "app/models/fast_read.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"

namespace zarvel::app {

using Json = nlohmann::json;

namespace {

// The feed from a simdjson document.
QList<Listing> readFeed(const fast_read::Value& root) {
    QList<Listing> listings;
    const std::vector<fast_read::Value> elements = fast_read::dataList(root, envelope::kCatalogue);
    listings.reserve(qsizetype(elements.size()));
    for (const fast_read::Value& element : elements)
        listings.append(Listing::fromFeedDocument(fast_read::Object(element)));
    return listings;
}

}  // namespace

QList<Listing> readFeedReply(const tk::net::HttpResponse& reply) {
    // The simdjson path needs a body left undecoded. If it was decoded already, or parse() gives
    // nothing, the general decoder below takes over. A listing that throws in readFeed is not
    // tried again there.
    if (reply.jsonDeferred)
        if (const auto root = fast_read::parse(reply.body)) return readFeed(*root);
    QList<Listing> listings;
    const Json data = ApiService::decodedData(reply);
    for (const Json* element : envelope::list(data, envelope::kCatalogue))
        listings.append(Listing::fromFeedJson(*element));
    return listings;
}

const tk::Family<QString, Loaded<QList<Listing>>>& listingsProvider() {
    static const tk::Family<QString, Loaded<QList<Listing>>> family(
        [](const QString& category, QObject* context, auto done) {
            // Encoding keeps a category containing "&" from ending the type parameter early.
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
                    done(recordOrFailed<Listing>([&]() -> std::optional<Listing> {
                        const Json* data = envelope::object(reply.get(), envelope::kOptionalRecord);
                        if (!data) return std::nullopt;
                        const auto blocked = data->find("blocked");
                        // Only a JSON true blocks the unit. The type is checked first because
                        // get<bool>() throws on other kinds; a "blocked" of 1 or "true" is
                        // ignored.
                        if (blocked != data->end() && blocked->is_boolean() && blocked->get<bool>())
                            return std::nullopt;
                        return Listing::fromDetailJson(*data);
                    }));
                });
        });
    return family;
}

}  // namespace zarvel::app
