/*
 * Reads a station from either parser's object, writes it back as JSON and chooses the name to
 * show. Both factories end in one template, read, and differ in the moment used for missing dates
 * and in whether repeated values pass through a TextPool. toJson writes the same keys that read
 * looks up, so the two must be changed together.
 */
#include "app/models/station.h"

#include "app/config/language.h"
#include "app/models/fast_read.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"
#include "app/models/text_pool.h"

#include <limits>

namespace zarvel::app {

using namespace json_read;
using namespace fast_read;

namespace {

// Counts arrive as 64-bit integers; 3000000000 is refused here instead of wrapping to a wrong int.
// The key serves only the error text.
int toInt(qint64 value, const char* key) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RecordError(std::string("\"") + key + "\" is out of range");
    return int(value);
}

// Written once for both parsers: the generic tree and a simdjson document, whose
// helpers share their names and rules.
template <class Json>
Station read(const Json& json, const QDateTime& now, TextPool* pool) {
    // A null pool hands the value back unchanged. The parameter is auto because both single texts
    // and the services list go through it.
    const auto shared = [pool](auto value) { return pool ? pool->intern(value) : value; };
    if (!isObject(json))
        throw RecordError(std::string("a station must be an object, not ") + typeName(json));
    Station s;
    s.id = anyText(json, "id");
    s.name = text(json, "name");
    s.nameEn = text(json, "name_en");
    s.description = shared(text(json, "description"));
    s.latitude = real(json, "latitude");
    s.longitude = real(json, "longitude");
    s.address = shared(text(json, "address"));
    s.city = shared(text(json, "city"));
    s.governorate = shared(text(json, "governorate"));
    s.rating = real(json, "rating");
    // Counts must be JSON integers: 4.0 throws here, although Listing accepts it for its parking
    // spaces.
    s.reviewCount = toInt(integer(json, "review_count"), "review_count");
    s.isOpen = boolean(json, "is_open");
    s.openTime = shared(text(json, "open_time", QStringLiteral("00:00")));
    s.closeTime = shared(text(json, "close_time", QStringLiteral("00:00")));
    s.totalShops = toInt(integer(json, "total_shops"), "total_shops");
    s.availableShops = toInt(integer(json, "available_shops"), "available_shops");
    s.parkingSpaces = toInt(integer(json, "parking_spaces"), "parking_spaces");
    s.area = real(json, "area");
    s.services = shared(textList(json, "services"));
    s.imageUrl = optionalText(json, "image_url");
    // A missing or unreadable date takes the caller's moment, so a station lacking both dates gets
    // two equal ones.
    s.createdAt = dateTime(json, "created_at", now);
    s.updatedAt = dateTime(json, "updated_at", now);
    return s;
}

}  // namespace

// The clock is read once per station, and no values are pooled.
Station Station::fromJson(const nlohmann::json& json) {
    return read(json, QDateTime::currentDateTime(), nullptr);
}

Station Station::fromDocument(const fast_read::Object& json, const QDateTime& readAt,
                              TextPool* pool) {
    return read(json, readAt, pool);
}

nlohmann::json Station::toJson() const {
    // Starts as an explicit array so that a station without services writes [] and not null.
    nlohmann::json services_ = nlohmann::json::array();
    for (const QString& service : services) services_.push_back(service.toStdString());
    return {
        {"id", id.toStdString()},
        {"name", name.toStdString()},
        {"name_en", nameEn.toStdString()},
        {"description", description.toStdString()},
        {"latitude", latitude},
        {"longitude", longitude},
        {"address", address.toStdString()},
        {"city", city.toStdString()},
        {"governorate", governorate.toStdString()},
        {"rating", rating},
        {"review_count", reviewCount},
        {"is_open", isOpen},
        {"open_time", openTime.toStdString()},
        {"close_time", closeTime.toStdString()},
        {"total_shops", totalShops},
        {"available_shops", availableShops},
        {"parking_spaces", parkingSpaces},
        {"area", area},
        {"services", services_},
        {"image_url", imageUrl ? nlohmann::json(imageUrl->toStdString()) : nlohmann::json(nullptr)},
        {"created_at", isoText(createdAt).toStdString()},
        {"updated_at", isoText(updatedAt).toStdString()},
    };
}

// An English name of spaces alone counts as missing; otherwise it is returned untrimmed.
QString Station::shownName() const {
    return language::isEnglish() && !nameEn.trimmed().isEmpty() ? nameEn : name;
}

QString Station::toString() const {
    // Passing both values to one arg call keeps a "%2" inside the id from being replaced by the
    // name.
    return QStringLiteral("Station(id: %1, name: %2)").arg(id, name);
}

}  // namespace zarvel::app
