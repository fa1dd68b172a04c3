// Reading stations: lenient about absence, strict about kind, identity by id;
// the quick reading of the usual form of a date.
#include "app/models/station.h"

#include <QSet>

#include <gtest/gtest.h>

#include "app/models/json_read.h"
#include "app/models/record_error.h"

using zarvel::app::RecordError;
using zarvel::app::Station;
using json = nlohmann::json;

namespace {

TEST(Station, AnObjectWithOnlyANumericIdGetsEveryDefault) {
    // Taken before the reading, since absent dates default to the time of reading and can only be
    // bounded from below.
    const QDateTime before = QDateTime::currentDateTime();
    const Station s = Station::fromJson(json::parse(R"({"id": 7})"));
    EXPECT_EQ(s.id, "7");
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.latitude, 0.0);
    EXPECT_EQ(s.reviewCount, 0);
    EXPECT_FALSE(s.isOpen);
    EXPECT_EQ(s.openTime, "00:00");
    EXPECT_EQ(s.closeTime, "00:00");
    EXPECT_TRUE(s.services.isEmpty());
    EXPECT_FALSE(s.imageUrl.has_value());
    EXPECT_GE(s.createdAt, before);
    EXPECT_GE(s.updatedAt, before);
}

TEST(Station, NullCountsAsAbsent) {
    const Station s =
        Station::fromJson(json::parse(R"({"id": null, "name": null, "review_count": null,
        "is_open": null, "services": null, "image_url": null, "open_time": null})"));
    // A null id becomes empty text and does not fail the record, just as if the key were missing.
    EXPECT_EQ(s.id, "");
    EXPECT_EQ(s.openTime, "00:00");
    EXPECT_FALSE(s.imageUrl.has_value());
}

TEST(Station, ReadsNumbersAndListsByTheirRules) {
    const Station s =
        Station::fromJson(json::parse(R"({"id": "s1", "latitude": 30, "longitude": 31.25,
        "rating": 4, "review_count": 12, "area": 1500, "services": [1, "غسيل", true, 2.5],
        "created_at": "2024-05-01T10:20:30Z", "updated_at": "not a date", "image_url": "media/x.png"})"));
    // A whole number is accepted for a fractional field; the reverse, 4.0 for a count, is refused
    // in a later test.
    EXPECT_DOUBLE_EQ(s.latitude, 30.0);
    EXPECT_DOUBLE_EQ(s.longitude, 31.25);
    EXPECT_DOUBLE_EQ(s.rating, 4.0);
    EXPECT_EQ(s.reviewCount, 12);
    // List elements that are not text are turned into text, not dropped or refused.
    EXPECT_EQ(s.services, (QStringList{"1", "غسيل", "true", "2.5"}));
    EXPECT_EQ(s.createdAt, QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC));
    // The clock moves on between reading and checking, so a difference of up to five seconds is
    // allowed.
    EXPECT_LE(qAbs(s.updatedAt.secsTo(QDateTime::currentDateTime())), 5)
        << "unparseable text: time of reading";
    EXPECT_EQ(s.imageUrl, QString("media/x.png")) << "station pictures are used as sent";
}

TEST(Station, DatesInTheFormsBackendsSend) {
    struct Case {
        const char* text;
        QDateTime time;
    };
    const QDate day(2024, 5, 1);
    // Digits beyond milliseconds are cut, so .123456 becomes 123 ms. A text without a zone is
    // local time. An offset is taken off to reach UTC: 10:20:30 at +02:00 is 08:20:30.
    const Case cases[] = {
        {"2024-05-01T10:20:30.123456Z", QDateTime(day, QTime(10, 20, 30, 123), Qt::UTC)},
        {"2024-05-01 10:20:30", QDateTime(day, QTime(10, 20, 30))},
        {"2024-05-01T10:20:30+02:00", QDateTime(day, QTime(8, 20, 30), Qt::UTC)},
    };
    for (const auto& c : cases) {
        const Station s = Station::fromJson(json{{"created_at", c.text}});
        EXPECT_EQ(s.createdAt, c.time) << c.text;
    }
}

// The quick reading of the usual UTC form must give exactly what Qt's parser
// gives (the instant and the time spec), and leave every other text to it.
TEST(Station, TheQuickUtcReadingAgreesWithQtsParser) {
    // Declining a text counts as agreement, because Qt's parser then handles it; the list below is
    // what proves that the quick path takes anything. Comparing two QDateTime values compares
    // instants only, so the time spec and the printed form are checked separately.
    const auto agrees = [](const QString& text) {
        const auto quick = zarvel::app::json_read::parseIsoUtc(text);
        if (!quick) return true;
        const QDateTime qt = QDateTime::fromString(text, Qt::ISODateWithMs);
        return qt.isValid() && *quick == qt && quick->timeSpec() == qt.timeSpec() &&
               quick->toString(Qt::ISODateWithMs) == qt.toString(Qt::ISODateWithMs);
    };
    // Fractions of none, three or six digits are taken, the last only when it ends in 000 and so
    // loses nothing in milliseconds. A leap day and the year 1 stand at the edges.
    const char* taken[] = {"2024-05-01T10:20:30Z", "2024-05-01T10:20:30.123Z",
                           "2024-05-01T10:20:30.000000Z", "2024-02-29T23:59:59.999000Z",
                           "0001-01-01T00:00:00Z"};
    for (const char* text : taken) {
        EXPECT_TRUE(zarvel::app::json_read::parseIsoUtc(QString::fromLatin1(text))) << text;
        EXPECT_TRUE(agrees(QString::fromLatin1(text))) << text;
    }
    // Qt may well accept some of these; the quick path must only decline them. They include
    // microseconds that would be cut, hour 24, 29 February in a common year, a numeric offset and
    // a lower-case t.
    const char* left[] = {
        "2024-05-01T10:20:30.123456Z", "2024-05-01T10:20:30.1Z", "2024-05-01T10:20:30.Z",
        "2024-05-01T24:00:00Z",        "2023-02-29T10:20:30Z",   "2024-05-01T10:20:30+00:00",
        "2024-05-01T10:20:30",         "0000-01-01T00:00:00Z",   "2024-13-01T10:20:30Z",
        "2024-05-01t10:20:30Z",        "2024-05-01T10:20:60Z",   "+2024-05-01T10:20:30Z"};
    for (const char* text : left)
        EXPECT_FALSE(zarvel::app::json_read::parseIsoUtc(QString::fromLatin1(text))) << text;

    // Every one-character change of a few typical times.
    const QString alphabet = QStringLiteral("0123456789-:.TZ +٣");
    for (const QString& base :
         {QStringLiteral("2024-05-01T10:20:30.000000Z"), QStringLiteral("1999-12-31T23:59:59Z"),
          QStringLiteral("2024-02-28T00:00:00.250Z")}) {
        for (qsizetype i = 0; i < base.size(); ++i) {
            for (const QChar c : alphabet) {
                QString text = base;
                text[i] = c;
                EXPECT_TRUE(agrees(text)) << qPrintable(text);
                // Besides replacing the character at i, the loop tries the text with it removed,
                // which shifts every later separator by one place.
                EXPECT_TRUE(agrees(text.left(i) + text.mid(i + 1))) << qPrintable(text);
            }
        }
    }
}

// One wrong field is enough to refuse the record. The kind decides, not the value: 4.0 is no count
// although it equals 4, and 1 is no truth value.
TEST(Station, AValueOfTheWrongKindFailsTheWholeRecord) {
    const char* bad[] = {
        R"({"review_count": 4.0})",
        R"({"review_count": "4"})",
        R"({"total_shops": 3.5})",
        R"({"name": 5})",
        R"({"latitude": "30.1"})",
        R"({"is_open": 1})",
        R"({"services": "wash"})",
        R"({"created_at": 1700000000})",
        R"({"image_url": 3})",
        R"({"open_time": false})",
        R"([1, 2])",
    };
    // Another exception type would fail the check, so a row that was not valid JSON could not pass
    // by accident.
    for (const char* text : bad)
        EXPECT_THROW(Station::fromJson(json::parse(text)), RecordError) << text;
}

TEST(Station, IdentityFollowsTheIdAlone) {
    const Station a = Station::fromJson(json::parse(R"({"id": 3, "name": "A"})"));
    const Station b = Station::fromJson(json::parse(R"({"id": "3", "name": "B"})"));
    const Station c = Station::fromJson(json::parse(R"({"id": 4, "name": "A"})"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The ids 3 and "3" both read as "3", so three stations leave two entries. That also needs the
    // hash to follow the id alone, in step with equality.
    EXPECT_EQ(QSet<Station>({a, b, c}).size(), 2);
    EXPECT_EQ(a.toString(), "Station(id: 3, name: A)");
}

TEST(Station, WritesAllKeysAndReadsBackTheSame) {
    const Station s = Station::fromJson(json::parse(R"({"id": 9, "name": "محطة", "review_count": 2,
        "services": ["a"], "latitude": 30.5, "created_at": "2024-01-02T03:04:05.006Z"})"));
    const json out = s.toJson();
    // Absent fields are written too, the picture as null, so the count does not depend on the
    // input; adding or removing a key in toJson means changing this number.
    EXPECT_EQ(out.size(), 22u);
    EXPECT_TRUE(out["image_url"].is_null());
    EXPECT_EQ(out["created_at"], "2024-01-02T03:04:05.006Z");
    // The reader refuses a count written as 2.0, so the integer kind must survive for the reading
    // back below to work.
    EXPECT_TRUE(out["review_count"].is_number_integer());
    const Station again = Station::fromJson(out);
    EXPECT_EQ(again.name, s.name);
    EXPECT_EQ(again.services, s.services);
    EXPECT_EQ(again.createdAt, s.createdAt);
    EXPECT_EQ(again.reviewCount, 2);
}

}  // namespace
