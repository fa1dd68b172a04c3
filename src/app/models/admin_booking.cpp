/*
 * Turns an administration reply into flat booking records. listFromReply passes the objects that
 * the envelope rules let through to fromJson, so one booking that does not read throws and no list
 * is returned.
 */
#include "app/models/admin_booking.h"

#include "app/models/data_envelope.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

using namespace json_read;

AdminBooking AdminBooking::fromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw RecordError(std::string("a booking must be an object, not ") + json.type_name());
    AdminBooking b;
    b.id = anyText(json, "id");
    b.reference = text(json, "reference");
    b.status = text(json, "status");
    b.date = text(json, "date");
    b.time = text(json, "time");
    b.visitorName = text(json, "visitor_name");
    b.visitorPhone = text(json, "visitor_phone");
    b.propertyTitle = text(json, "property_title");
    return b;
}

QList<AdminBooking> AdminBooking::listFromReply(const nlohmann::json& reply) {
    QList<AdminBooking> items;
    // The elements are pointers into reply, but fromJson fills its own strings, so the returned
    // list does not depend on reply.
    for (const nlohmann::json* element : envelope::list(reply, envelope::kAdministration))
        items.append(fromJson(*element));
    return items;
}

}  // namespace zarvel::app
