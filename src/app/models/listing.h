// A commercial unit offered at a station, read from the feed form or the detail
// form of the backend's object, with the labels every screen shows the same way.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <nlohmann/json.hpp>

#include "app/theme/app_status_color.h"

namespace zarvel::app::fast_read {
class Object;
}

namespace zarvel::app {

struct StatusInfo {
    QString label;
    AppStatusColor color = AppStatusColor::gray;
    bool operator==(const StatusInfo&) const = default;
};

struct Listing {
    QString id;
    QString title;
    QString type = QStringLiteral("other");
    QString status = QStringLiteral("available");
    double price = 0.0;  // 0 or less: price on request
    QString priceUnit = QStringLiteral("EGP/month");
    std::optional<double> area;
    std::optional<QString> floor;
    QString description;
    QStringList features;
    int parkingSpaces = 0;
    bool isFeatured = false;
    QStringList images;  // the first is the cover
    QString stationName;
    QString city;
    QString governorate;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // Both throw RecordError when a key holds a value of the wrong kind.
    static Listing fromFeedJson(const nlohmann::json& json);
    // The same reading over a simdjson document (see fast_read.h).
    static Listing fromFeedDocument(const fast_read::Object& json);
    // Relative picture paths are completed with the site root (Config::current()
    // unless given).
    static Listing fromDetailJson(const nlohmann::json& json);
    static Listing fromDetailJson(const nlohmann::json& json, const QString& siteRoot);

    // Arabic label of `type` ("محل" for shop); an unknown key is shown as it is.
    QString typeLabel() const;
    // Arabic label and colour of `status`; an unknown key gives (key, gray).
    StatusInfo statusInfo() const;
    bool isAvailable() const { return status == QLatin1String("available"); }
    // "ج/سنة" for yearly EGP units, "ج/شهر" for other EGP units, else empty.
    QString currencyShort() const;
    // Compact price: "السعر عند التواصل", 950, 1.5K, 3M.
    QString priceShort() const;
    static QString priceShort(double price);
    // The price as a reader says it, whole and with its period: "3,000,000
    // جنيه سنوياً", "50,000 جنيه شهرياً", or "السعر عند التواصل".
    QString spokenPrice() const;
    // An area as a reader says it: "120 متر مربع" ("م²" would be read as a
    // letter and a superscript).
    static QString spokenArea(double area);
};

}  // namespace zarvel::app
