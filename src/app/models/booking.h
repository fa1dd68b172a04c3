// An inspection visit booked by the signed-in user.
#pragma once

#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

namespace zarvel::app {

enum class BookingStatus { pending, confirmed, cancelled, completed };

// "confirmed", "cancelled" and "completed" (exactly, lower case); anything else,
// absent and null included, is pending. `value` may be null.
BookingStatus bookingStatusFromJson(const nlohmann::json* value);
// The backend's key of a status ("pending", "confirmed", ...).
QString bookingStatusKey(BookingStatus status);

struct Booking {
    QString propertyId;
    std::optional<QString> propertyName;
    QString date;  // as the backend sent it (YYYY-MM-DD)
    QString time;  // as the backend sent it (HH:MM)
    BookingStatus status = BookingStatus::pending;

    // Throws RecordError when a key holds a value of the wrong kind.
    static Booking fromJson(const nlohmann::json& json);
};

}  // namespace zarvel::app
