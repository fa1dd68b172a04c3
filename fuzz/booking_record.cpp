// Booking::fromJson on any JSON document.
#include "app/models/booking.h"
#include "app/models/record_error.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    // Declared outside the try block so that the check below can still reach it after a successful
    // read. A RecordError means the document was refused, and there is then no status to check.
    Booking booking;
    try {
        booking = Booking::fromJson(*json);
    } catch (const RecordError&) {
        return 0;
    }
    require(!bookingStatusKey(booking.status).isEmpty(), "a status has a key");
    return 0;
}
