// A fuel station of the marketplace. Built once from the backend's JSON and never
// changed; two stations are the same station when their ids are equal.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

namespace zarvel::app::fast_read {
class Object;
}

namespace zarvel::app {

class TextPool;

struct Station {
    QString id;
    QString name;
    QString nameEn;
    QString description;
    double latitude = 0.0;
    double longitude = 0.0;
    QString address;
    QString city;
    QString governorate;
    double rating = 0.0;
    int reviewCount = 0;
    bool isOpen = false;
    QString openTime = QStringLiteral("00:00");
    QString closeTime = QStringLiteral("00:00");
    int totalShops = 0;
    int availableShops = 0;
    int parkingSpaces = 0;
    double area = 0.0;
    QStringList services;
    std::optional<QString> imageUrl;  // used as sent
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws RecordError when a key holds a value of the wrong kind.
    static Station fromJson(const nlohmann::json& json);
    // The same reading over a simdjson document (see fast_read.h), with the moment
    // of reading given: a list reads all its stations at one moment (asking the
    // clock for local time costs a look at the system's time zone each time).
    // With `pool`, the texts that stations of one list repeat are held once.
    static Station fromDocument(const fast_read::Object& json, const QDateTime& readAt,
                                TextPool* pool = nullptr);
    nlohmann::json toJson() const;
    // "Station(id: 7, name: ...)", for diagnostics.
    QString toString() const;
    // The name to show: nameEn in English when it is not empty, else name.
    QString shownName() const;

    bool operator==(const Station& other) const { return id == other.id; }
};

inline size_t qHash(const Station& station, size_t seed = 0) {
    return qHash(station.id, seed);
}

}  // namespace zarvel::app

template <>
struct std::hash<zarvel::app::Station> {
    size_t operator()(const zarvel::app::Station& station) const noexcept {
        return qHash(station.id);
    }
};
