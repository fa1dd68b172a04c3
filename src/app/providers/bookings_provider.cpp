/*
 * Requests the bookings and reads them in reply order inside orFailed, which turns whatever is
 * thrown on the way into an empty list marked as failed. Reading is all or nothing, so a screen is
 * not shown a partial list as if it were complete.
 */
#include "app/providers/bookings_provider.h"

#include "app/models/record_error.h"
#include "app/providers/source_helpers.h"
#include "app/services/api_service.h"

namespace zarvel::app {

using Json = nlohmann::json;

const tk::Provider<Loaded<QList<Booking>>>& bookingsProvider() {
    static const tk::Provider<Loaded<QList<Booking>>> provider([](QObject* context, auto done) {
        ApiService::instance().get(QStringLiteral("bookings"), context,
                                   [done](tk::Result<Json> reply) {
                                       done(orFailed<QList<Booking>>([&] {
                                           QList<Booking> bookings;
                                           for (const Json& element : dataList(reply.get())) {
                                               // Three elements with a string among them give an
                                               // empty failed list, not the two good bookings.
                                               if (!element.is_object())
                                                   throw RecordError("a booking must be an object");
                                               bookings.append(Booking::fromJson(element));
                                           }
                                           return bookings;
                                       }));
                                   });
    });
    return provider;
}

}  // namespace zarvel::app
