// One advertising banner of the main feed.
#pragma once

#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

namespace zarvel::app {

struct AdBanner {
    QString title;
    QString subtitle;
    std::optional<QString> imageUrl;  // complete address
    QString targetType = QStringLiteral("none");
    std::optional<QString> targetValue;

    // Relative image paths are completed with the site root (Config::current()
    // unless given). Throws RecordError when a key holds a value of the wrong kind.
    static AdBanner fromJson(const nlohmann::json& json);
    static AdBanner fromJson(const nlohmann::json& json, const QString& siteRoot);
};

}  // namespace zarvel::app
