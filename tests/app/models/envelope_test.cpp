// The one reader of the replies' "data" envelope: each source's rules, read from
// a generic tree and from a simdjson document alike.
#include <gtest/gtest.h>

#include <QByteArray>

#include <string>
#include <vector>

#include "app/models/data_envelope.h"
#include "app/models/fast_read.h"
#include "app/models/record_error.h"

using namespace zarvel::app;
using nlohmann::json;

namespace {

// "n elements" or "refused".
std::string generic(const std::string& text, const envelope::ListRules& rules) {
    // Turning both outcomes into text lets one table column hold either a count or a refusal. Only
    // RecordError counts as a refusal; any other exception escapes and fails the test.
    try {
        return std::to_string(envelope::list(json::parse(text), rules).size()) + " elements";
    } catch (const RecordError&) {
        return "refused";
    }
}

std::string fast(const std::string& text, const envelope::ListRules& rules) {
    const auto root = fast_read::parse(QByteArray::fromStdString(text));
    // No row of the table expects this word, so text simdjson cannot parse is never mistaken for a
    // refusal by the rules.
    if (!root) return "unparsed";
    try {
        return std::to_string(fast_read::dataList(*root, rules).size()) + " elements";
    } catch (const RecordError&) {
        return "refused";
    }
}

TEST(Envelope, EachSourceReadsItsListByItsRules) {
    // One row holds a reply and its outcome under each of the four rule sets.
    struct Case {
        const char* reply;
        const char* catalogue;
        const char* records;
        const char* stations;
        const char* administration;
    };
    // The rows pin where the rules part. With one object among 7, "x" and null, catalogue and
    // administration keep the 1 object, while records and stations refuse the list. A bare array
    // is read by stations alone, is empty for catalogue and records, and is refused by
    // administration. With "data" given twice the last one wins in both readers: 0 elements, where
    // the first would give 1.
    const std::vector<Case> cases{
        {R"({"data": [{"a": 1}, {"b": 2}]})", "2 elements", "2 elements", "2 elements",
         "2 elements"},
        {R"({"data": [{"a": 1}, 7, "x", null]})", "1 elements", "refused", "refused", "1 elements"},
        {R"({"success": true})", "0 elements", "0 elements", "0 elements", "0 elements"},
        {R"({"data": null})", "0 elements", "0 elements", "0 elements", "0 elements"},
        {R"({"data": {"a": 1}})", "refused", "refused", "refused", "refused"},
        {R"([{"a": 1}])", "0 elements", "0 elements", "1 elements", "refused"},
        {R"(5)", "0 elements", "0 elements", "0 elements", "refused"},
        {R"({"data": [{"a": 1}], "data": []})", "0 elements", "0 elements", "0 elements",
         "0 elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::pair<const envelope::ListRules*, const char*> sources[] = {
            {&envelope::kCatalogue, c.catalogue},
            {&envelope::kRecords, c.records},
            {&envelope::kStations, c.stations},
            {&envelope::kAdministration, c.administration},
        };
        for (const auto& [rules, expected] : sources) {
            EXPECT_EQ(generic(c.reply, *rules), expected);
            EXPECT_EQ(fast(c.reply, *rules), expected) << "simdjson reads it the same way";
        }
    }
}

TEST(Envelope, ARecordIsTheDataObjectByItsRules) {
    const json station = json::parse(R"({"data": {"id": "s1"}})");
    EXPECT_EQ(*envelope::object(station, envelope::kRecordOrWhole), station["data"]);
    const json bare = json::parse(R"({"id": "s1"})");
    // Addresses are compared here, not values: the result points into the reply itself, so the
    // reply has to outlive it.
    EXPECT_EQ(envelope::object(bare, envelope::kRecordOrWhole), &bare) << "no data: the reply";
    EXPECT_THROW(envelope::object(json::parse(R"({"data": [1]})"), envelope::kRecordOrWhole),
                 RecordError);

    // The same bare reply that the rule above returned whole gives null here, since this rule does
    // not fall back to the reply.
    EXPECT_EQ(envelope::object(bare, envelope::kOptionalRecord), nullptr);
    EXPECT_EQ(envelope::object(json::parse(R"({"data": "x"})"), envelope::kOptionalRecord), nullptr)
        << "a unit page's data of the wrong kind is no unit, not a failure";
    EXPECT_EQ(envelope::object(json::parse("[1]"), envelope::kOptionalRecord), nullptr);

    // Null data reads as an empty object under this rule, yet a reply that is an array, or data
    // that is a number, is still refused.
    EXPECT_EQ(*envelope::object(json::parse(R"({"data": null})"), envelope::kFigures),
              json::object());
    EXPECT_THROW(envelope::object(json::parse("[1]"), envelope::kFigures), RecordError);
    EXPECT_THROW(envelope::object(json::parse(R"({"data": 3})"), envelope::kFigures), RecordError);
}

}  // namespace
