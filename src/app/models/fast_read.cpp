/*
 * Reads backend replies through simdjson. parse fills the calling thread's parser and returns the
 * root, dataList picks the records by the shared envelope rules, an Object holds the fields of one
 * record, and the key readers take typed values from it. An absent or null key gives the fallback
 * or nullopt; the strict readers throw RecordError on a wrong kind. Values refer to the parser's
 * document, so they must be used before the same thread calls parse or releaseParser again; the
 * strings built here are copies.
 */
#include "app/models/fast_read.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/data_envelope_reader.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app::fast_read {

namespace {

using simdjson::dom::element_type;

// Being noreturn lets integer end its switch on this call without a return value.
[[noreturn]] void wrongKind(const char* key, const char* expected, const Value& value) {
    throw RecordError(std::string("\"") + key + "\" must be " + expected + ", not " +
                      typeName(value));
}

// The view carries its own length and points into the parser's document; the conversion from UTF-8
// makes an independent copy.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The generic parser's tree of a value, for the rare text forms that need its
// exact number and layout rules (reals, lists, objects).
nlohmann::json genericTree(const Value& value) {
    // value_unsafe skips simdjson's error check, so each call has to stay under the case that
    // proved the kind. Lists and objects recurse.
    switch (value.type()) {
        case element_type::ARRAY: {
            nlohmann::json list = nlohmann::json::array();
            const simdjson::dom::array elements = value.get_array().value_unsafe();
            for (Value element : elements) list.push_back(genericTree(element));
            return list;
        }
        case element_type::OBJECT: {
            nlohmann::json object = nlohmann::json::object();
            const simdjson::dom::object fields = value.get_object().value_unsafe();
            // Assigning through the key lets a later duplicate overwrite an earlier one, the same
            // choice Object::find makes.
            for (const auto field : fields)
                object[std::string(field.key)] = genericTree(field.value);
            return object;
        }
        case element_type::INT64:
            return value.get_int64().value_unsafe();
        case element_type::UINT64:
            return value.get_uint64().value_unsafe();
        case element_type::DOUBLE:
            return value.get_double().value_unsafe();
        case element_type::STRING:
            return std::string(value.get_string().value_unsafe());
        case element_type::BOOL:
            return value.get_bool().value_unsafe();
        case element_type::NULL_VALUE:
            break;
    }
    return nullptr;
}

bool isNumber(const Value& value) {
    const element_type type = value.type();
    return type == element_type::INT64 || type == element_type::UINT64 ||
           type == element_type::DOUBLE;
}

// Callers check isNumber first: the default branch reads a double unchecked, so another kind must
// not get here.
double toDouble(const Value& value) {
    switch (value.type()) {
        case element_type::INT64:
            return double(value.get_int64().value_unsafe());
        case element_type::UINT64:
            return double(value.get_uint64().value_unsafe());
        default:
            return value.get_double().value_unsafe();
    }
}

}  // namespace

// Copies the field list once so that repeated lookups need not walk the document. Up to kInline
// fields go into the inline array, larger objects into spilled_. A value that is not an object
// keeps no fields, so every find on it reports an absent key and nothing throws.
Object::Object(Value value) : value_(value) {
    isObject_ = value.type() == element_type::OBJECT;
    if (!isObject_) return;
    const simdjson::dom::object object = value.get_object().value_unsafe();
    if (object.size() > kInline) {
        spilled_.reserve(object.size());
        for (const auto field : object) spilled_.emplace_back(field.key, field.value);
        count_ = spilled_.size();
        return;
    }
    for (const auto field : object) {
        if (count_ == kInline) break;  // never: the size said it fits
        inline_[count_++] = Field(field.key, field.value);
    }
}

const char* Object::typeName() const {
    return fast_read::typeName(value_);
}

std::optional<Value> Object::find(std::string_view key) const {
    const Field* fields = this->fields();
    // From the end: of a key given twice, the last counts. Length and first
    // letter first: most keys differ there, and the comparison stays inline.
    for (std::size_t i = count_; i-- > 0;) {
        const std::string_view name = fields[i].first;
        // The length test comes first, so name[0] is read only when name is as long as a key that
        // is not empty.
        if (name.size() != key.size() || (!key.empty() && name[0] != key[0]) || name != key)
            continue;
        // The last occurrence decides even when it is null: {"a":1,"a":null} gives nullopt, not 1.
        if (fields[i].second.is_null()) return std::nullopt;
        return fields[i].second;
    }
    return std::nullopt;
}

// The names match those of nlohmann's type_name, so error texts read the same whichever parser was
// used. The three number kinds share one name.
const char* typeName(const Value& value) {
    switch (value.type()) {
        case element_type::ARRAY:
            return "array";
        case element_type::OBJECT:
            return "object";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return "number";
        case element_type::STRING:
            return "string";
        case element_type::BOOL:
            return "boolean";
        case element_type::NULL_VALUE:
            break;
    }
    return "null";
}

// Strings, integers, booleans and null are converted directly. Reals, lists and objects take the
// slower way through genericTree, so that json_read::textForm alone decides their form.
QString textForm(const Value& value) {
    switch (value.type()) {
        case element_type::STRING:
            return fromView(value.get_string().value_unsafe());
        case element_type::INT64:
            return QString::number(value.get_int64().value_unsafe());
        case element_type::UINT64:
            return QString::number(value.get_uint64().value_unsafe());
        case element_type::BOOL:
            return value.get_bool().value_unsafe() ? QStringLiteral("true")
                                                   : QStringLiteral("false");
        case element_type::NULL_VALUE:
            return QStringLiteral("null");
        default:
            return json_read::textForm(genericTree(value));
    }
}

QString text(const Object& object, const char* key, const QString& fallback) {
    const auto value = object.find(key);
    if (!value) return fallback;
    if (value->type() != element_type::STRING) wrongKind(key, "text", *value);
    return fromView(value->get_string().value_unsafe());
}

std::optional<QString> optionalText(const Object& object, const char* key) {
    // Looked up here only to tell an absent or null key from an empty text, which is returned as a
    // value; text then checks the kind.
    if (!object.find(key)) return std::nullopt;
    return text(object, key);
}

QString anyText(const Object& object, const char* key, const QString& fallback) {
    const auto value = object.find(key);
    return value ? textForm(*value) : fallback;
}

std::optional<QString> optionalAnyText(const Object& object, const char* key) {
    const auto value = object.find(key);
    if (!value) return std::nullopt;
    return textForm(*value);
}

double real(const Object& object, const char* key, double fallback) {
    const auto value = object.find(key);
    if (!value) return fallback;
    // Integers are accepted too: 3 gives 3.0.
    if (!isNumber(*value)) wrongKind(key, "a number", *value);
    return toDouble(*value);
}

std::optional<double> optionalReal(const Object& object, const char* key) {
    if (!object.find(key)) return std::nullopt;
    return real(object, key);
}

qint64 integer(const Object& object, const char* key, qint64 fallback) {
    const auto value = object.find(key);
    if (!value) return fallback;
    switch (value->type()) {
        case element_type::INT64:
            return value->get_int64().value_unsafe();
        case element_type::UINT64: {
            // Only integers above the signed range come as unsigned.
            const std::uint64_t u = value->get_uint64().value_unsafe();
            // 9223372036854775807 is the largest value that fits; one more throws instead of
            // wrapping to a negative number.
            if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
                wrongKind(key, "a smaller integer", *value);
            return qint64(u);
        }
        // Reals end here even when they are whole: 3.0 is refused, not truncated.
        default:
            wrongKind(key, "an integer", *value);
    }
}

bool boolean(const Object& object, const char* key, bool fallback) {
    const auto value = object.find(key);
    if (!value) return fallback;
    if (value->type() != element_type::BOOL) wrongKind(key, "true or false", *value);
    return value->get_bool().value_unsafe();
}

// The lenient counterpart of boolean: 1 or "true" gives false where boolean would throw.
bool isTrue(const Object& object, const char* key) {
    const auto value = object.find(key);
    return value && value->type() == element_type::BOOL && value->get_bool().value_unsafe();
}

QStringList textList(const Object& object, const char* key) {
    const auto value = object.find(key);
    if (!value) return {};
    if (value->type() != element_type::ARRAY) wrongKind(key, "a list", *value);
    const simdjson::dom::array list = value->get_array().value_unsafe();
    QStringList items;
    items.reserve(qsizetype(list.size()));
    // Elements may be of any kind: [1, true, null] becomes "1", "true", "null", so a null element
    // is kept as a word and not dropped.
    for (Value element : list) items.append(textForm(element));
    return items;
}

QDateTime dateTime(const Object& object, const char* key, const QDateTime& fallback) {
    const auto value = object.find(key);
    if (!value) return fallback;
    if (value->type() != element_type::STRING) wrongKind(key, "text", *value);
    const QDateTime parsed =
        json_read::parseIsoDateTime(fromView(value->get_string().value_unsafe()));
    // Text that is not a valid date gives the fallback quietly; only a value that is not text
    // throws.
    return parsed.isValid() ? parsed : fallback;
}

namespace {

struct Tree {
    bool isObject(const Value& value) const { return value.is_object(); }
    bool isArray(const Value& value) const { return value.is_array(); }
    const char* typeName(const Value& value) const { return fast_read::typeName(value); }
    // Going through Object keeps its rules for "data" as well: the last duplicate counts and null
    // is absent. The returned Value refers to the document, so it outlives the temporary Object.
    std::optional<Value> data(const Value& reply) const { return Object(reply).find("data"); }
    template <class F>
    void forEach(const Value& list, F&& each) const {
        simdjson::dom::array elements;
        // get returns an error code, so a true condition means the value is no list and nothing is
        // visited.
        if (list.get_array().get(elements)) return;
        for (const Value element : elements) each(element);
    }
};

// One parser per thread lets threads parse at the same time without a lock and reuses its buffers
// between replies. It owns the document, so each parse replaces what earlier Values point to.
simdjson::dom::parser& threadParser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}

}  // namespace

std::vector<Value> dataList(const Value& reply, const envelope::ListRules& rules) {
    return envelope::readList(Tree{}, reply, rules);
}

void releaseParser() {
    // Assigning a fresh parser drops the old one's buffers, for the calling thread only. Values
    // from its last parse become invalid.
    threadParser() = simdjson::dom::parser();
}

std::optional<Value> parse(const QByteArray& body) {
    simdjson::dom::parser& parser = threadParser();
    Value root;
    // The parser reads a little past the end: a body with that much room after
    // it (a reply joined for reading) is read where it is, any other is copied
    // into a padded buffer first.
    const bool padded = body.capacity() - body.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    // The last argument asks simdjson to make the padded copy. Any parse error, an empty body
    // included, gives nullopt and not an exception.
    if (parser.parse(body.constData(), std::size_t(body.size()), !padded).get(root))
        return std::nullopt;
    return root;
}

}  // namespace zarvel::app::fast_read
