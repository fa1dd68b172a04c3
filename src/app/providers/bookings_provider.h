// The signed-in user's bookings. Never in the error state: any failure (signed
// out, offline, a malformed reply) gives an empty list.
#pragma once

#include <QList>

#include "app/models/booking.h"
#include "toolkit/state/provider.h"

namespace zarvel::app {

// GET bookings: the "data" list, in the backend's order.
const tk::Provider<QList<Booking>>& bookingsProvider();

}  // namespace zarvel::app
