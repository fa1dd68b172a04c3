/*
 * Loads the bookings through taggedGet and reads each reply into a Loaded list. The reading is a
 * function of its own, so code that already holds a raw response gets the same result.
 */
#include "app/providers/bookings_provider.h"

#include "app/models/data_envelope.h"
#include "app/providers/source_helpers.h"
#include "app/providers/tagged_get.h"
#include "app/services/api_service.h"

namespace zarvel::app {

using Json = nlohmann::json;

Loaded<QList<Booking>> readBookingsReply(const tk::Result<tk::net::HttpResponse>& reply) {
    return orFailed<QList<Booking>>([&] {
               QList<Booking> bookings;
               // Kept in a variable because the loop works on pointers to its elements; it must
               // outlive them.
               const Json data = ApiService::decodedData(reply.get());
               for (const Json* element : envelope::list(data, envelope::kRecords))
                   bookings.append(Booking::fromJson(*element));
               return bookings;
           })
        .get();
}

const tk::Provider<Loaded<QList<Booking>>>& bookingsProvider() {
    static const tk::Provider<Loaded<QList<Booking>>> provider(
        [](QObject* context, const QByteArray& tag, auto done) {
            taggedGet<Loaded<QList<Booking>>>(QStringLiteral("bookings"), context, tag,
                                              readBookingsReply, std::move(done));
        });
    return provider;
}

}  // namespace zarvel::app
