// Listing::fromDetailJson on any JSON document: every picture address it keeps is
// complete (a full address, or the site root followed by a path).
#include "app/models/listing.h"
#include "app/models/record_error.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

namespace {
const QString kSiteRoot = QStringLiteral("https://site.test/");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    Listing listing;
    try {
        listing = Listing::fromDetailJson(*json, kSiteRoot);
    } catch (const RecordError&) {
        return 0;
    }
    for (const QString& image : listing.images)
        require(image.startsWith(QLatin1String("http")) && image != kSiteRoot,
                "a picture address is complete", qPrintable(image));
    require(!listing.priceShort().isEmpty(), "a price has a short form");
    (void)listing.typeLabel();
    (void)listing.statusInfo();
    (void)listing.currencyShort();
    return 0;
}
