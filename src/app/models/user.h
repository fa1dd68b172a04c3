// The signed-in user.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

namespace zarvel::app {

struct User {
    QString id;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> avatarUrl;
    std::optional<QString> role;  // "admin" and "manager" are administrators
    std::optional<QString> governorate;
    std::optional<QString> city;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws RecordError when a key holds a value of the wrong kind.
    static User fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;

    // Up to two letters for an avatar: the first letters of the first two words of
    // `name` ("?" when it has none). Empty pieces (extra spaces) are skipped.
    QString initials() const;

    bool operator==(const User&) const = default;
};

}  // namespace zarvel::app
