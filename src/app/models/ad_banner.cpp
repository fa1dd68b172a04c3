/*
 * Builds one feed banner from a JSON object, completing a relative picture address with a site
 * root; the one-argument form passes in the current configuration's root.
 */
#include "app/models/ad_banner.h"

#include "app/config/config.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

using namespace json_read;

AdBanner AdBanner::fromJson(const nlohmann::json& json) {
    return fromJson(json, Config::current().siteRoot);
}

AdBanner AdBanner::fromJson(const nlohmann::json& json, const QString& siteRoot) {
    if (!json.is_object())
        throw RecordError(std::string("a banner must be an object, not ") + json.type_name());
    AdBanner b;
    b.title = text(json, "title");
    b.subtitle = text(json, "subtitle");
    // An empty "image_url" counts as no picture: imageUrl stays unset instead of holding an
    // address made from an empty path.
    if (const auto image = optionalAnyText(json, "image_url"); image && !image->isEmpty())
        b.imageUrl = completeUrl(siteRoot, *image);
    b.targetType = text(json, "target_type", QStringLiteral("none"));
    b.targetValue = optionalAnyText(json, "target_value");
    return b;
}

}  // namespace zarvel::app
