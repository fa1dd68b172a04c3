/*
 * Typed reads of one key at a time from a JSON tree. The keyed readers all start at find(), which
 * turns a missing key, a null and a non-object into the same nullptr, so one default covers the
 * three cases. Readers that insist on a kind check it only once a value is present, and report a
 * mismatch as a RecordError through wrongKind(). Date-time text has its own parser and writer
 * here, used by the records for both directions.
 */
#include "app/models/json_read.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <string>

#include "app/models/record_error.h"

namespace zarvel::app::json_read {

namespace {

// Being noreturn, it lets callers use the value straight after the check without an else branch.
// Reading {"price": "12"} with real() gives: "price" must be a number, not string.
[[noreturn]] void wrongKind(const char* key, const char* expected, const json& value) {
    throw RecordError(std::string("\"") + key + "\" must be " + expected + ", not " +
                      value.type_name());
}

// The length is passed along, so text with an embedded NUL is not cut short.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

const json* find(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // The end test has to come first, because the end iterator must not be dereferenced. The
    // returned pointer refers into the caller's object and is good only while that object lives
    // unchanged.
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

QString textForm(const json& value) {
    if (value.is_string()) return fromStd(value.get_ref<const std::string&>());
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw
    // nlohmann's own exception, which is not a RecordError.
    return fromStd(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

QString text(const json& object, const char* key, const QString& fallback) {
    const json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_string()) wrongKind(key, "text", *value);
    return fromStd(value->get_ref<const std::string&>());
}

std::optional<QString> optionalText(const json& object, const char* key) {
    if (!find(object, key)) return std::nullopt;
    // Presence is settled above, so an empty text comes back as a set optional holding "", not as
    // nullopt.
    return text(object, key);
}

QString anyText(const json& object, const char* key, const QString& fallback) {
    const json* value = find(object, key);
    return value ? textForm(*value) : fallback;
}

std::optional<QString> optionalAnyText(const json& object, const char* key) {
    const json* value = find(object, key);
    if (!value) return std::nullopt;
    return textForm(*value);
}

double real(const json& object, const char* key, double fallback) {
    const json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_number()) wrongKind(key, "a number", *value);
    return value->get<double>();
}

std::optional<double> optionalReal(const json& object, const char* key) {
    if (!find(object, key)) return std::nullopt;
    return real(object, key);
}

qint64 integer(const json& object, const char* key, qint64 fallback) {
    const json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_number_integer()) wrongKind(key, "an integer", *value);
    // The parser stores non-negative integers as unsigned, so this is the usual path. Converting
    // directly would wrap: 9223372036854775808 is one above the qint64 maximum and would turn
    // negative.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            wrongKind(key, "a smaller integer", *value);
        return qint64(u);
    }
    return value->get<qint64>();
}

bool boolean(const json& object, const char* key, bool fallback) {
    const json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) wrongKind(key, "true or false", *value);
    return value->get<bool>();
}

bool isTrue(const json& object, const char* key) {
    const json* value = find(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

QStringList textList(const json& object, const char* key) {
    const json* value = find(object, key);
    if (!value) return {};
    if (!value->is_array()) wrongKind(key, "a list", *value);
    QStringList items;
    items.reserve(qsizetype(value->size()));
    // Elements are converted, not checked or dropped: [1, null, "a"] gives "1", "null", "a".
    for (const json& element : *value) items.append(textForm(element));
    return items;
}

QDateTime parseIsoDateTime(const QString& text) {
    QString t = text.trimmed();
    // Index 10 is the place right after yyyy-MM-dd, so "2024-05-01 10:00:00" becomes
    // "2024-05-01T10:00:00".
    if (t.size() > 10 && t.at(10) == QLatin1Char(' ')) t[10] = QLatin1Char('T');
    QDateTime time = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (time.isValid()) return time;
    // More than three fraction digits (microseconds): keep the milliseconds.
    static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // Digits are cut, not rounded, and a zone after them survives: ".123987Z" becomes ".123Z".
    t.replace(fraction, QStringLiteral("\\1"));
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

QString isoText(const QDateTime& time) {
    return time.toString(Qt::ISODateWithMs);
}

QDateTime dateTime(const json& object, const char* key, const QDateTime& fallback) {
    const json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_string()) wrongKind(key, "text", *value);
    const QDateTime parsed = parseIsoDateTime(fromStd(value->get_ref<const std::string&>()));
    return parsed.isValid() ? parsed : fallback;
}

QString completeUrl(const QString& siteRoot, const QString& path) {
    if (path.startsWith(QLatin1String("http"))) return path;
    // No separator is added, so the slash has to come from the root or from the path.
    return siteRoot + path;
}

}  // namespace zarvel::app::json_read
