/*
 * Reads a listing from either of two JSON shapes and words its type, status, price and area for
 * display. Both shapes start in readCommon; the feed then takes station details and pictures from
 * flat keys, while the detail form takes them from the nested "station" and "property_images". The
 * feed reader is a template, and the helper overloads from json_read and fast_read are picked by
 * the argument's type, so both parsers must offer the same helper names. The label methods work
 * from the fields at each call and store nothing in the listing.
 */
#include "app/models/listing.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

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
    // Fractions are cut toward zero, so 2.9 gives 2 and an absent key gives 0. The range is
    // checked before the cast because converting a double that does not fit an int is undefined
    // behaviour.
    const double value = std::trunc(real(json, key));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RecordError(std::string("\"") + key + "\" is out of range");
    return int(value);
}

// The keys both readings share.
template <class Json>
Listing readCommon(const Json& json) {
    // Needed because find treats a non-object as having no keys: a bare number would otherwise be
    // read as a listing full of defaults.
    if (!isObject(json))
        throw RecordError(std::string("a listing must be an object, not ") + typeName(json));
    Listing l;
    l.id = anyText(json, "id");
    l.title = text(json, "title");
    l.type = text(json, "type", QStringLiteral("other"));
    l.status = text(json, "status", QStringLiteral("available"));
    l.price = real(json, "price");
    l.priceUnit = text(json, "price_unit", QStringLiteral("EGP/month"));
    l.area = optionalReal(json, "area");
    // Read in any kind, so 3 and "3" both give the text "3"; an absent floor stays unset rather
    // than empty.
    l.floor = optionalAnyText(json, "floor");
    l.description = text(json, "description");
    l.features = textList(json, "features");
    l.parkingSpaces = wholePart(json, "parking_spaces");
    // Unlike the readers around it this one does not throw: 1 or "true" simply gives false.
    l.isFeatured = isTrue(json, "is_featured");
    return l;
}

// Picture paths are kept as the feed gives them; no site root is added here, unlike in
// fromDetailJson.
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

// Exact multiples of the unit lose the decimal and others keep one: 3000000 gives "3M", 1500 gives
// "1.5K" and 2040 gives "2.0K".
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
    return fromDetailJson(json, Config::current().siteRoot);
}

Listing Listing::fromDetailJson(const nlohmann::json& json, const QString& siteRoot) {
    Listing l = readCommon(json);
    if (const auto* pictures = find(json, "property_images")) {
        if (!pictures->is_array()) throw RecordError("\"property_images\" must be a list");
        for (const auto& picture : *pictures) {
            // A picture that is not an object, or has no path, is skipped without failing the
            // whole listing.
            const auto* path = find(picture, "path");
            if (!path) continue;
            const QString text = textForm(*path);
            // An empty path would be completed to the bare site root and shown as a picture.
            if (text.isEmpty()) continue;
            l.images.append(completeUrl(siteRoot, text));
        }
    }
    // A station of another kind is ignored, leaving the station fields at their defaults. Its name
    // and places are read in any kind, where the feed form insists on text.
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
    // The table holds source texts only marked for translation. Translating at each call lets a
    // translator installed later take effect, although the table is built once.
    static const QHash<QString, const char*> labels = {
        {QStringLiteral("shop"), QT_TRANSLATE_NOOP("Listing", "محل")},
        {QStringLiteral("kiosk"), QT_TRANSLATE_NOOP("Listing", "كشك")},
        {QStringLiteral("service"), QT_TRANSLATE_NOOP("Listing", "خدمات")},
        {QStringLiteral("fuel"), QT_TRANSLATE_NOOP("Listing", "وقود")},
        {QStringLiteral("cafe"), QT_TRANSLATE_NOOP("Listing", "كافيه")},
        {QStringLiteral("restaurant"), QT_TRANSLATE_NOOP("Listing", "مطعم")},
        {QStringLiteral("pharmacy"), QT_TRANSLATE_NOOP("Listing", "صيدلية")},
        {QStringLiteral("market"), QT_TRANSLATE_NOOP("Listing", "سوبر ماركت")},
        {QStringLiteral("office"), QT_TRANSLATE_NOOP("Listing", "مكتب")},
        {QStringLiteral("warehouse"), QT_TRANSLATE_NOOP("Listing", "مخزن")},
        {QStringLiteral("showroom"), QT_TRANSLATE_NOOP("Listing", "صالة عرض")},
        {QStringLiteral("other"), QT_TRANSLATE_NOOP("Listing", "أخرى")},
    };
    // An unknown key yields a null pointer, which selects the raw type below.
    const char* label = labels.value(type);
    return label ? QCoreApplication::translate("Listing", label) : type;
}

StatusInfo Listing::statusInfo() const {
    static const QHash<QString, std::pair<const char*, AppStatusColor>> infos = {
        {QStringLiteral("available"),
         {QT_TRANSLATE_NOOP("Listing", "متاح"), AppStatusColor::green}},
        {QStringLiteral("reserved"),
         {QT_TRANSLATE_NOOP("Listing", "محجوز"), AppStatusColor::amber}},
        {QStringLiteral("rented"), {QT_TRANSLATE_NOOP("Listing", "مؤجر"), AppStatusColor::red}},
        {QStringLiteral("maintenance"),
         {QT_TRANSLATE_NOOP("Listing", "صيانة"), AppStatusColor::gray}},
        {QStringLiteral("coming_soon"),
         {QT_TRANSLATE_NOOP("Listing", "قريباً"), AppStatusColor::blue}},
    };
    const auto known = infos.find(status);
    if (known == infos.end()) return StatusInfo{status, AppStatusColor::gray};
    return StatusInfo{QCoreApplication::translate("Listing", known->first), known->second};
}

QString Listing::currencyShort() const {
    const QString unit = priceUnit.toUpper();
    // The yearly test must come first, since "EGP/Y" also begins with "EGP". Upper-casing lets
    // "egp/year" match too.
    if (unit.startsWith(QLatin1String("EGP/Y")))
        return QCoreApplication::translate("Listing", "ج/سنة");
    if (unit.startsWith(QLatin1String("EGP")))
        return QCoreApplication::translate("Listing", "ج/شهر");
    return {};
}

QString Listing::priceShort() const {
    return priceShort(price);
}

QString Listing::priceShort(double price) {
    if (price <= 0) return QCoreApplication::translate("Listing", "السعر عند التواصل");
    // Larger unit first: 3000000 would also pass the test for thousands and come out as "3000K".
    if (price >= 1000000) return compact(price, 1000000, "M");
    if (price >= 1000) return compact(price, 1000, "K");
    return QString::number(std::round(price), 'f', 0);
}

QString Listing::spokenPrice() const {
    if (price <= 0) return QCoreApplication::translate("Listing", "السعر عند التواصل");
    // The English locale fixes Western digits and comma groups whatever the system locale: 49999.5
    // is rounded to 50000 and gives "50,000".
    const QString amount =
        QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(price)));
    const QString unit = priceUnit.toUpper();
    if (unit.startsWith(QLatin1String("EGP/Y")))
        return QCoreApplication::translate("Listing", "%1 جنيه سنوياً").arg(amount);
    if (unit.startsWith(QLatin1String("EGP")))
        return QCoreApplication::translate("Listing", "%1 جنيه شهرياً").arg(amount);
    // For a unit that does not begin with EGP, the number is given without currency or period.
    return amount;
}

QString Listing::spokenArea(double area) {
    return QCoreApplication::translate("Listing", "%1 متر مربع")
        .arg(static_cast<long long>(std::llround(area)));
}

}  // namespace zarvel::app
