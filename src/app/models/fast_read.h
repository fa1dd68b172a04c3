// The record readers' helpers over a simdjson document, with the same rules as
// json_read: absent and null give the default, a wrong kind throws RecordError
// with the same text, and a key given twice reads its last value (as the generic
// parser keeps it). Only a few sources include this header: simdjson's is large.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "app/models/data_envelope.h"

namespace zarvel::app::fast_read {

using Value = simdjson::dom::element;

// One JSON value read as a record: its fields, when it is an object, gathered
// once so that every key costs a short scan.
class Object {
public:
    explicit Object(Value value);

    bool isObject() const { return isObject_; }
    // The kind's name as the generic parser gives it ("number", "string", ...).
    const char* typeName() const;
    // The last value under `key`, or nothing when absent or null.
    std::optional<Value> find(std::string_view key) const;

private:
    using Field = std::pair<std::string_view, Value>;
    // A record's fields fit here (a station has 22); larger objects spill over.
    static constexpr std::size_t kInline = 32;

    const Field* fields() const { return spilled_.empty() ? inline_.data() : spilled_.data(); }

    Value value_;
    bool isObject_ = false;
    std::size_t count_ = 0;
    std::array<Field, kInline> inline_;
    std::vector<Field> spilled_;
};

const char* typeName(const Value& value);
inline const char* typeName(const Object& object) {
    return object.typeName();
}
inline bool isObject(const Object& object) {
    return object.isObject();
}

// Any value as text: a text as it is, anything else in the generic parser's JSON form.
QString textForm(const Value& value);

QString text(const Object& object, const char* key, const QString& fallback = {});
std::optional<QString> optionalText(const Object& object, const char* key);
QString anyText(const Object& object, const char* key, const QString& fallback = {});
std::optional<QString> optionalAnyText(const Object& object, const char* key);
double real(const Object& object, const char* key, double fallback = 0.0);
std::optional<double> optionalReal(const Object& object, const char* key);
qint64 integer(const Object& object, const char* key, qint64 fallback = 0);
bool boolean(const Object& object, const char* key, bool fallback = false);
// True only for the JSON true; anything else, null or absence is false.
bool isTrue(const Object& object, const char* key);
QStringList textList(const Object& object, const char* key);
QDateTime dateTime(const Object& object, const char* key, const QDateTime& fallback);

// The elements under a reply's "data" (or the reply itself), by the envelope's
// rules (data_envelope.h), as envelope::list reads a generic tree.
std::vector<Value> dataList(const Value& reply, const envelope::ListRules& rules);

// Parses a reply with a parser kept per thread; the values are valid until the
// next parse on the same thread. nullopt when this parser refuses the text: the
// generic parser then decides, as it reads a few texts this one refuses (a
// leading byte order mark, integers beyond 64 bits, numbers beyond a double's
// range, deep nesting).
std::optional<Value> parse(const QByteArray& body);
// Gives back what this thread's parser holds (as much as its largest document
// needed, several times that document's size); the values of the last parse go
// with it. For after a large reply has been read.
void releaseParser();

}  // namespace zarvel::app::fast_read
