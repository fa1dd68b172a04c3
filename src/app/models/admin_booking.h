// One booking as the administration list returns it: flatter than Booking, with
// the visitor's name and phone and the unit's title.
#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace zarvel::app {

struct AdminBooking {
    QString id;         // any JSON value in text form
    QString reference;  // the booking's human reference ("R-17")
    QString status;     // the backend's key as sent; empty when absent
    QString date;       // as sent, shown unchanged
    QString time;       // as sent, shown unchanged
    QString visitorName;
    QString visitorPhone;
    QString propertyTitle;

    // Throws RecordError when a key other than "id" holds something but text.
    static AdminBooking fromJson(const nlohmann::json& json);
    // The bookings of an administration reply: the objects of its "data" list, in
    // order (other elements are skipped; absent or null "data" is empty). Throws
    // RecordError when the reply is not an object, "data" is not a list, or one
    // booking does not read.
    static QList<AdminBooking> listFromReply(const nlohmann::json& reply);
};

}  // namespace zarvel::app
