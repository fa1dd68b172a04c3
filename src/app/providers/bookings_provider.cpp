#include "app/providers/bookings_provider.h"

#include "app/models/data_envelope.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"

namespace zarvel::app {

using Json = nlohmann::json;

const tk::Provider<Loaded<QList<Booking>>>& bookingsProvider() {
    static const tk::Provider<Loaded<QList<Booking>>> provider([](QObject* context, auto done) {
        ApiService::instance().get(
            QStringLiteral("bookings"), context, [done](tk::Result<Json> reply) {
                done(orFailed<QList<Booking>>([&] {
                    QList<Booking> bookings;
                    for (const Json* element : envelope::list(reply.get(), envelope::kRecords))
                        bookings.append(Booking::fromJson(*element));
                    return bookings;
                }));
            });
    });
    return provider;
}

}  // namespace zarvel::app
