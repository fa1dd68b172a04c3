// Reading helpers shared by the records: lenient about absence (absent and null
// give the default), strict about kind (a wrong kind throws RecordError).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include <nlohmann/json.hpp>

namespace zarvel::app::json_read {

using nlohmann::json;

// The value under `key` of an object, or nullptr for absent/null (also when `object` is not an
// object).
const json* find(const json& object, const char* key);

inline bool isObject(const json& value) {
    return value.is_object();
}
inline const char* typeName(const json& value) {
    return value.type_name();
}

// Any JSON value as text: a text as it is, anything else as its JSON form (12, true, null, 4.5).
QString textForm(const json& value);

QString text(const json& object, const char* key, const QString& fallback = {});
std::optional<QString> optionalText(const json& object, const char* key);
// Any JSON value in text form; absent/null gives the fallback.
QString anyText(const json& object, const char* key, const QString& fallback = {});
std::optional<QString> optionalAnyText(const json& object, const char* key);
// Any JSON number.
double real(const json& object, const char* key, double fallback = 0.0);
std::optional<double> optionalReal(const json& object, const char* key);
// A JSON integer only (4.0 is refused).
qint64 integer(const json& object, const char* key, qint64 fallback = 0);
bool boolean(const json& object, const char* key, bool fallback = false);
// True only for the JSON true; anything else, null or absence is false.
bool isTrue(const json& object, const char* key);
// A JSON list, each element in text form.
QStringList textList(const json& object, const char* key);
// Text parsed as an ISO-8601 date-time; absent, null or unparseable gives `fallback`.
// A non-text value throws.
QDateTime dateTime(const json& object, const char* key, const QDateTime& fallback);

// Parses ISO-8601 date-time text (T or space separator, fractions, zone); invalid when it fails.
QDateTime parseIsoDateTime(const QString& text);
// The common form of a UTC time, "YYYY-MM-DDTHH:MM:SS[.fff]Z" (more fraction
// digits only when they are zeros), read without Qt's general parser, which
// costs a few microseconds a date: exactly what QDateTime::fromString with
// Qt::ISODateWithMs reads from it. nullopt for any other text, also for one
// that form does not fit but Qt would read.
std::optional<QDateTime> parseIsoUtc(QStringView text);
QString isoText(const QDateTime& time);

// The site root followed by `path`, unless the path already begins with "http".
QString completeUrl(const QString& siteRoot, const QString& path);

}  // namespace zarvel::app::json_read
