/*
 * Builds a Listing from either shape of the backend's object and derives the short labels and
 * prices shown for it. Both shapes pass through readCommon() first; the feed then takes pictures
 * and place from flat keys, while the detail form takes them from the nested property_images and
 * station. The templates find their helpers by the type of the argument, so a helper called inside
 * them needs an overload for nlohmann::json and for fast_read::Object. The label methods work from
 * the fields alone.
 */
#include "app/models/listing.h"

#include <QHash>

#include <cmath>
#include <limits>

#include "app/config/config.h"
#include "app/models/fast_read.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

using namespace json_read;
using namespace fast_read;

namespace {

// The readers below are written once for both parsers: the generic tree
// (nlohmann::json) and a simdjson document (fast_read::Object), whose helpers
// share their names and rules.

template <class Json>
int wholePart(const Json& json, const char* key) {
    // Read as a real because integer() refuses 4.0. The fraction is dropped toward zero, so 4.7
    // gives 4, and an absent key gives 0.
    const double value = std::trunc(real(json, key));
    // Checked before the cast, since converting a double that does not fit in an int is undefined.
    // 3000000000 throws here.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RecordError(std::string("\"") + key + "\" is out of range");
    return int(value);
}

// The keys both readings share.
template <class Json>
Listing readCommon(const Json& json) {
    // Without this, find() would see a non-object as one with no keys, and the result would be a
    // listing made of defaults.
    if (!isObject(json))
        throw RecordError(std::string("a listing must be an object, not ") + typeName(json));
    Listing l;
    // The id may arrive as a number or as text; 7 and "7" give the same id.
    l.id = anyText(json, "id");
    l.title = text(json, "title");
    l.type = text(json, "type", QStringLiteral("other"));
    l.status = text(json, "status", QStringLiteral("available"));
    l.price = real(json, "price");
    l.priceUnit = text(json, "price_unit", QStringLiteral("EGP/month"));
    // Kept optional so that an unknown area stays distinct from a sent 0.
    l.area = optionalReal(json, "area");
    l.floor = optionalAnyText(json, "floor");
    l.description = text(json, "description");
    l.features = textList(json, "features");
    l.parkingSpaces = wholePart(json, "parking_spaces");
    // A value of another kind, such as 1 or "true", counts as not featured and does not throw,
    // unlike the checked keys above.
    l.isFeatured = isTrue(json, "is_featured");
    return l;
}

template <class Json>
Listing readFeed(const Json& json) {
    Listing l = readCommon(json);
    l.images = textList(json, "images");
    l.stationName = text(json, "station_name");
    l.city = text(json, "city");
    l.governorate = text(json, "governorate");
    l.latitude = optionalReal(json, "latitude");
    l.longitude = optionalReal(json, "longitude");
    return l;
}

// Shows one decimal unless the price is an exact multiple of the unit: 3000 gives "3K", 2340 gives
// "2.3K".
QString compact(double price, double unit, const char* suffix) {
    const double scaled = price / unit;
    const bool whole = std::fmod(price, unit) == 0.0;
    return QString::number(scaled, 'f', whole ? 0 : 1) + QLatin1String(suffix);
}

}  // namespace

Listing Listing::fromFeedJson(const nlohmann::json& json) {
    return readFeed(json);
}

Listing Listing::fromFeedDocument(const fast_read::Object& json) {
    return readFeed(json);
}

Listing Listing::fromDetailJson(const nlohmann::json& json) {
    // The site root is looked up at each call, so a listing keeps the root that was current when
    // it was read.
    return fromDetailJson(json, Config::current().siteRoot);
}

Listing Listing::fromDetailJson(const nlohmann::json& json, const QString& siteRoot) {
    Listing l = readCommon(json);
    if (const auto* pictures = find(json, "property_images")) {
        if (!pictures->is_array()) throw RecordError("\"property_images\" must be a list");
        for (const auto& picture : *pictures) {
            const auto* path = find(picture, "path");
            // find() also gives nullptr when the picture is not an object, so such entries are
            // skipped. The rest keep their order, which matters because the first image is the
            // cover.
            if (!path) continue;
            const QString text = textForm(*path);
            if (text.isEmpty()) continue;
            l.images.append(completeUrl(siteRoot, text));
        }
    }
    // A station that is not an object is passed over and leaves the place fields at their
    // defaults, whereas a property_images of the wrong kind throws. Names are read with anyText(),
    // so a number is accepted here though the feed reading refuses it.
    if (const auto* station = find(json, "station"); station && station->is_object()) {
        l.stationName = anyText(*station, "name");
        l.city = anyText(*station, "city");
        l.governorate = anyText(*station, "governorate");
        l.latitude = optionalReal(*station, "latitude");
        l.longitude = optionalReal(*station, "longitude");
    }
    return l;
}

QString Listing::typeLabel() const {
    static const QHash<QString, QString> labels = {
        {QStringLiteral("shop"), QStringLiteral("محل")},
        {QStringLiteral("kiosk"), QStringLiteral("كشك")},
        {QStringLiteral("service"), QStringLiteral("خدمات")},
        {QStringLiteral("fuel"), QStringLiteral("وقود")},
        {QStringLiteral("cafe"), QStringLiteral("كافيه")},
        {QStringLiteral("restaurant"), QStringLiteral("مطعم")},
        {QStringLiteral("pharmacy"), QStringLiteral("صيدلية")},
        {QStringLiteral("market"), QStringLiteral("سوبر ماركت")},
        {QStringLiteral("office"), QStringLiteral("مكتب")},
        {QStringLiteral("warehouse"), QStringLiteral("مخزن")},
        {QStringLiteral("showroom"), QStringLiteral("صالة عرض")},
        {QStringLiteral("other"), QStringLiteral("أخرى")},
    };
    // The second argument is the default, which is how a type outside the table is returned
    // unchanged.
    return labels.value(type, type);
}

StatusInfo Listing::statusInfo() const {
    static const QHash<QString, StatusInfo> infos = {
        {QStringLiteral("available"), {QStringLiteral("متاح"), AppStatusColor::green}},
        {QStringLiteral("reserved"), {QStringLiteral("محجوز"), AppStatusColor::amber}},
        {QStringLiteral("rented"), {QStringLiteral("مؤجر"), AppStatusColor::red}},
        {QStringLiteral("maintenance"), {QStringLiteral("صيانة"), AppStatusColor::gray}},
        {QStringLiteral("coming_soon"), {QStringLiteral("قريباً"), AppStatusColor::blue}},
    };
    return infos.value(status, StatusInfo{status, AppStatusColor::gray});
}

QString Listing::currencyShort() const {
    // Upper-casing makes the comparison ignore case, so "egp/year" matches as well.
    const QString unit = priceUnit.toUpper();
    // Must be tested before the plain "EGP" prefix, which would also match yearly units and label
    // them monthly.
    if (unit.startsWith(QLatin1String("EGP/Y"))) return QStringLiteral("ج/سنة");
    if (unit.startsWith(QLatin1String("EGP"))) return QStringLiteral("ج/شهر");
    return {};
}

QString Listing::priceShort() const {
    return priceShort(price);
}

QString Listing::priceShort(double price) {
    if (price <= 0) return QStringLiteral("السعر عند التواصل");
    // The larger unit goes first; otherwise 3000000 would stop at the thousands and read "3000K".
    if (price >= 1000000) return compact(price, 1000000, "M");
    if (price >= 1000) return compact(price, 1000, "K");
    // Only prices below 1000 get here, and they are shown without decimals: 949.6 gives "950".
    return QString::number(std::round(price), 'f', 0);
}

}  // namespace zarvel::app
