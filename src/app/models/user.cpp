/*
 * Reads the signed-in user from JSON, writes it back and works out the avatar letters. The reading
 * accepts an alternative key for the name and for the picture, while the writing uses one key for
 * each, so the alternatives disappear after a round trip.
 */
#include "app/models/user.h"

#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

using namespace json_read;

namespace {

// Both branches are spelled as json so that the conditional has one type. The null written for an
// unset value is read back as absent.
nlohmann::json optionalJson(const std::optional<QString>& value) {
    return value ? nlohmann::json(value->toStdString()) : nlohmann::json(nullptr);
}

// The first character, keeping a surrogate pair whole.
QString firstLetter(const QString& piece) {
    // The size test guards at(1). A high surrogate without its partner falls through and is taken
    // as a single unit.
    if (piece.size() > 1 && piece.at(0).isHighSurrogate() && piece.at(1).isLowSurrogate())
        return piece.left(2);
    return piece.left(1);
}

}  // namespace

User User::fromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw RecordError(std::string("a user must be an object, not ") + json.type_name());
    const QDateTime now = QDateTime::currentDateTime();
    User u;
    u.id = anyText(json, "id");
    // Presence decides, not content: a null name falls back to username, but an empty name is
    // kept.
    u.name = find(json, "name") ? text(json, "name") : text(json, "username");
    u.email = text(json, "email");
    u.phone = optionalText(json, "phone");
    // The same rule as for the name. A picture key of the wrong kind throws and does not lead to
    // the other key.
    u.avatarUrl = find(json, "avatar_url") ? optionalText(json, "avatar_url")
                                           : optionalText(json, "profile_photo_url");
    u.role = optionalText(json, "role");
    u.governorate = optionalText(json, "governorate");
    u.city = optionalText(json, "city");
    u.createdAt = dateTime(json, "created_at", now);
    u.updatedAt = dateTime(json, "updated_at", now);
    return u;
}

nlohmann::json User::toJson() const {
    return {
        {"id", id.toStdString()},
        {"name", name.toStdString()},
        {"email", email.toStdString()},
        {"phone", optionalJson(phone)},
        {"avatar_url", optionalJson(avatarUrl)},
        {"role", optionalJson(role)},
        {"governorate", optionalJson(governorate)},
        {"city", optionalJson(city)},
        {"created_at", isoText(createdAt).toStdString()},
        {"updated_at", isoText(updatedAt).toStdString()},
    };
}

QString User::initials() const {
    // Extra spaces make empty pieces; they are skipped, so " Ali  Hassan " gives "AH".
    const QStringList pieces = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Reached for an empty name and for one made only of spaces; first() below needs a non-empty
    // list.
    if (pieces.isEmpty()) return QStringLiteral("?");
    if (pieces.size() < 2) return firstLetter(pieces.first());
    return firstLetter(pieces.at(0)) + firstLetter(pieces.at(1));
}

}  // namespace zarvel::app
