/*
 * Reads one visit booking from a JSON object and maps its status between the backend's keys and
 * the enum. The reader accepts two layouts: the unit's name flat or inside a "property" object,
 * and the day and hour under either of two key names.
 */
#include "app/models/booking.h"

#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

using namespace json_read;

BookingStatus bookingStatusFromJson(const nlohmann::json* value) {
    if (!value || value->is_null()) return BookingStatus::pending;
    // The text form takes any kind, so a number or a list here ends as pending through the last
    // return and does not throw.
    const QString key = textForm(*value);
    if (key == QLatin1String("confirmed")) return BookingStatus::confirmed;
    if (key == QLatin1String("cancelled")) return BookingStatus::cancelled;
    if (key == QLatin1String("completed")) return BookingStatus::completed;
    return BookingStatus::pending;
}

QString bookingStatusKey(BookingStatus status) {
    switch (status) {
        case BookingStatus::confirmed:
            return QStringLiteral("confirmed");
        case BookingStatus::cancelled:
            return QStringLiteral("cancelled");
        case BookingStatus::completed:
            return QStringLiteral("completed");
        // Leaves the switch for the final return, which also answers for a value outside the enum.
        case BookingStatus::pending:
            break;
    }
    return QStringLiteral("pending");
}

Booking Booking::fromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw RecordError(std::string("a booking must be an object, not ") + json.type_name());
    // Not kept, but a wrong kind here means the object is not what we think it is.
    text(json, "notes");
    text(json, "station_name");
    text(json, "created_at");
    text(json, "updated_at");

    Booking b;
    b.propertyId = anyText(json, "property_id");
    b.propertyName = optionalText(json, "property_name");
    // The nested object is looked at only when the flat name is missing, so a "property" of the
    // wrong kind goes unnoticed beside a "property_name".
    if (!b.propertyName) {
        if (const auto* property = find(json, "property")) {
            if (!property->is_object()) throw RecordError("\"property\" must be an object");
            b.propertyName = optionalText(*property, "name");
        }
    }
    // find treats null as absent, so a null "date" falls back to "visit_date"; an empty text is
    // present and is kept.
    b.date = find(json, "date") ? text(json, "date") : text(json, "visit_date");
    b.time = find(json, "time") ? text(json, "time") : text(json, "visit_time");
    b.status = bookingStatusFromJson(find(json, "status"));
    return b;
}

}  // namespace zarvel::app
