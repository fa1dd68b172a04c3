/*
 * Fetches the banners and turns the reply, or its failure, into a Loaded list.
 */
#include "app/providers/banners_provider.h"

#include "app/models/data_envelope.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"

namespace zarvel::app {

using Json = nlohmann::json;

const tk::Provider<Loaded<QList<AdBanner>>>& bannersProvider() {
    static const tk::Provider<Loaded<QList<AdBanner>>> provider([](QObject* context, auto done) {
        ApiService::instance().get(
            QStringLiteral("public/app-banners"), context, [done](tk::Result<Json> reply) {
                // reply.get() and fromJson run inside orFailed, so an exception from either
                // discards the banners read so far and gives the empty, failed value.
                done(orFailed<QList<AdBanner>>([&] {
                    QList<AdBanner> banners;
                    for (const Json* element : envelope::list(reply.get(), envelope::kCatalogue))
                        banners.append(AdBanner::fromJson(*element));
                    return banners;
                }));
            });
    });
    return provider;
}

}  // namespace zarvel::app
