// Listing::fromFeedJson on any JSON document, and the labels every card shows.
#include "app/models/listing.h"
#include "app/models/record_error.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    Listing listing;
    try {
        listing = Listing::fromFeedJson(*json);
    } catch (const RecordError&) {
        return 0;
    }
    require(!listing.typeLabel().isEmpty() || listing.type.isEmpty(), "a kind has a label");
    require(!listing.statusInfo().label.isEmpty() || listing.status.isEmpty(),
            "a status has a label");
    require(listing.isAvailable() == (listing.status == QLatin1String("available")),
            "available means the status available");
    require(!listing.priceShort().isEmpty(), "a price has a short form");
    (void)listing.currencyShort();
    return 0;
}
