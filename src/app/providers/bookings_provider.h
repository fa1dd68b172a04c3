// The signed-in user's bookings. Never in the error state: any failure (signed
// out, offline, a malformed reply) gives an empty list, marked as failed with
// the failure's message.
#pragma once

#include <QList>

#include "app/models/booking.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

namespace tk::net {
struct HttpResponse;
}

namespace zarvel::app {

// GET bookings: the "data" list, in the backend's order.
const tk::Provider<Loaded<QList<Booking>>>& bookingsProvider();
// The bookings of a reply (or its failure), as bookingsProvider reads them.
Loaded<QList<Booking>> readBookingsReply(const tk::Result<tk::net::HttpResponse>& reply);

}  // namespace zarvel::app
