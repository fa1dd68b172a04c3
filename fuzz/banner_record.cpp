// AdBanner::fromJson on any JSON document: a picture it keeps has a complete
// address.
#include "app/models/ad_banner.h"
#include "app/models/record_error.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

namespace {
// The root alone is what an empty path would resolve to, so the check below treats an address
// equal to it as incomplete.
const QString kSiteRoot = QStringLiteral("https://site.test/");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    AdBanner banner;
    try {
        // A RecordError is a proper refusal and ends the input; any other exception stops the
        // fuzzer.
        banner = AdBanner::fromJson(*json, kSiteRoot);
    } catch (const RecordError&) {
        return 0;
    }
    // A banner without a picture is allowed, so the address is checked only when there is one.
    if (banner.imageUrl)
        require(banner.imageUrl->startsWith(QLatin1String("http")) && *banner.imageUrl != kSiteRoot,
                "a banner picture address is complete", qPrintable(*banner.imageUrl));
    return 0;
}
