/*
 * Turns values of a parsed JSON tree into Qt and C++ types for the record readers. The keyed
 * readers go through find, which folds a missing key, a null and a non-object into one nullptr, so
 * a single test decides on the default. A value of another kind is refused through wrongKind,
 * turned into text, or read as false by isTrue. Dates go from dateTime to parseIsoDateTime, which
 * tries the strict parseIsoUtc before Qt's general parser.
 */
#include "app/models/json_read.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <string>

#include "app/models/record_error.h"

namespace zarvel::app::json_read {

namespace {

// Never returns, so callers use the value right after the check. A title of 5 gives: "title" must
// be text, not number.
[[noreturn]] void wrongKind(const char* key, const char* expected, const json& value) {
    throw RecordError(std::string("\"") + key + "\" must be " + expected + ", not " +
                      value.type_name());
}

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// The pointer aims into the caller's tree, so it is good only while that tree lives and is not
// changed.
const json* find(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

QString textForm(const json& value) {
    if (value.is_string()) return fromStd(value.get_ref<const std::string&>());
    // The replace handler puts a substitute character for invalid UTF-8 inside nested texts; the
    // default handler would throw here.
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
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        // Values above 2^63 - 1 fit the unsigned type but not qint64: 9223372036854775808 would
        // turn negative in the cast below.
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
    // Nulls are dropped by find but not here: ["a", 3, null] gives "a", "3" and "null".
    for (const json& element : *value) items.append(textForm(element));
    return items;
}

// The length test comes first because the fixed positions up to 19 are then read without further
// bounds checks. Refusal is no error: parseIsoDateTime goes on to Qt's parser.
std::optional<QDateTime> parseIsoUtc(QStringView t) {
    // YYYY-MM-DDTHH:MM:SS, then an optional fraction, then Z.
    if (t.size() < 20 || t.back() != QLatin1Char('Z')) return std::nullopt;
    const auto digit = [&](qsizetype i) {
        const char16_t c = t[i].unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    // Gives -1 as soon as one character is not an ASCII digit, so a negative part below means
    // malformed text.
    const auto number = [&](qsizetype at, int width) {
        int value = 0;
        for (int i = 0; i < width; ++i) {
            const int d = digit(at + i);
            if (d < 0) return -1;
            value = value * 10 + d;
        }
        return value;
    };
    const auto is = [&](qsizetype i, char16_t c) { return t[i].unicode() == c; };
    if (!is(4, u'-') || !is(7, u'-') || !is(10, u'T') || !is(13, u':') || !is(16, u':'))
        return std::nullopt;
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // Hour 24 is left to the general parser; too large minutes and seconds are caught by
    // QTime::isValid further down.
    if (year < 1 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || second < 0)
        return std::nullopt;
    int msec = 0;
    const qsizetype end = t.size() - 1;  // the Z
    if (end > 19) {
        // A fraction of at least three digits, of which only the first three may
        // be other than 0: then every way of keeping milliseconds agrees.
        if (!is(19, u'.') || end - 20 < 3) return std::nullopt;
        msec = number(20, 3);
        if (msec < 0) return std::nullopt;
        // ".123000Z" passes with 123 ms, while ".1234Z" stops at the 4 and returns nullopt.
        for (qsizetype i = 23; i < end; ++i)
            if (digit(i) != 0) return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QDateTime parseIsoDateTime(const QString& text) {
    QString t = text.trimmed();
    if (t.size() > 10 && t.at(10) == QLatin1Char(' ')) t[10] = QLatin1Char('T');
    if (const auto quick = parseIsoUtc(t)) return *quick;
    QDateTime time = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (time.isValid()) return time;
    // More than three fraction digits (microseconds): keep the milliseconds.
    static const QRegularExpression fraction(QStringLiteral("(\\.\\d{3})\\d+"));
    // Reached only when Qt refused the text as it was: ".123456+02:00" becomes ".123+02:00",
    // keeping the zone, and is tried once more.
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
    // Unreadable text falls back quietly, while a value that is not text has already thrown.
    return parsed.isValid() ? parsed : fallback;
}

// The two parts are joined as they are, so the slash between them must come from one of them.
QString completeUrl(const QString& siteRoot, const QString& path) {
    if (path.startsWith(QLatin1String("http"))) return path;
    return siteRoot + path;
}

}  // namespace zarvel::app::json_read
