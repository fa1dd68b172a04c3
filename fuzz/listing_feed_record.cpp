// Listing::fromFeedJson on any JSON document, and the labels every card shows;
// the simdjson reader (fromFeedDocument) on the same bytes reads the same
// listing or fails with the same text, and reads nothing the generic parser refuses.
#include <string>

#include "app/models/fast_read.h"
#include "app/models/listing.h"
#include "app/models/record_error.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

namespace {

// Compares field by field, so a field added to Listing has to be added here too, or a difference
// between the two readers in it would go unnoticed.
bool same(const Listing& a, const Listing& b) {
    return a.id == b.id && a.title == b.title && a.type == b.type && a.status == b.status &&
           a.price == b.price && a.priceUnit == b.priceUnit && a.area == b.area &&
           a.floor == b.floor && a.description == b.description && a.features == b.features &&
           a.parkingSpaces == b.parkingSpaces && a.isFeatured == b.isFeatured &&
           a.images == b.images && a.stationName == b.stationName && a.city == b.city &&
           a.governorate == b.governorate && a.latitude == b.latitude && a.longitude == b.longitude;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    // Both parsers get the same bytes, and each gives an empty result when it refuses them.
    const auto document =
        fast_read::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // The rule runs one way only. simdjson may refuse a document that the generic parser accepts;
    // the comparison below is then skipped and the generic reading is checked alone.
    require(!document || json, "simdjson reads nothing the generic parser refuses");
    if (!json) return 0;
    Listing listing;
    // An empty text stands for success, here and in fastFailure, so the two outcomes can be
    // compared as plain strings.
    std::string failure;
    try {
        listing = Listing::fromFeedJson(*json);
    } catch (const RecordError& error) {
        failure = error.what();
    }
    if (document) {
        Listing fast;
        std::string fastFailure;
        try {
            fast = Listing::fromFeedDocument(fast_read::Object(*document));
        } catch (const RecordError& error) {
            fastFailure = error.what();
        }
        // Covers three cases at once: two successes are equal as empty texts, two failures must
        // carry the same text, and a success against a failure differs.
        require(fastFailure == failure, "both readers fail alike", fastFailure);
        // The listings are compared only after success, because a failed read leaves its listing
        // at the defaults.
        require(!failure.empty() || same(listing, fast), "both readers read alike");
    }
    // A refusal ends here, after the comparison, so that failing documents are still tested
    // against both readers.
    if (!failure.empty()) return 0;
    // An empty label is accepted only for an empty type; an unknown but non-empty type must still
    // show something. The status below follows the same rule.
    require(!listing.typeLabel().isEmpty() || listing.type.isEmpty(), "a kind has a label");
    require(!listing.statusInfo().label.isEmpty() || listing.status.isEmpty(),
            "a status has a label");
    require(listing.isAvailable() == (listing.status == QLatin1String("available")),
            "available means the status available");
    require(!listing.priceShort().isEmpty(), "a price has a short form");
    (void)listing.currencyShort();
    return 0;
}
