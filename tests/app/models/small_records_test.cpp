// Bookings, users and banners.
#include <gtest/gtest.h>

#include "app/models/ad_banner.h"
#include "app/models/booking.h"
#include "app/models/record_error.h"
#include "app/models/user.h"

using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// The first record has none of the preferred keys, so its values must come from the nested
// property name, "visit_date" and "visit_time". The number 5 becomes the text "5", because ids are
// kept as text whatever kind the backend sends.
TEST(Booking, ReadsFallbackKeysAndStatus) {
    const Booking b =
        Booking::fromJson(json::parse(R"({"property_id": 5, "property": {"name": "محل"},
        "visit_date": "2025-03-01", "visit_time": "10:30", "status": "confirmed"})"));
    EXPECT_EQ(b.propertyId, "5");
    EXPECT_EQ(b.propertyName, QString("محل"));
    EXPECT_EQ(b.date, "2025-03-01");
    EXPECT_EQ(b.time, "10:30");
    EXPECT_EQ(b.status, BookingStatus::confirmed);

    // Both spellings are present here with different values, which pins the precedence:
    // "property_name" beats the nested name and "date" beats "visit_date". If the order flipped,
    // "B" or "x" would appear. The record also has no status and falls back to pending.
    const Booking own =
        Booking::fromJson(json::parse(R"({"property_name": "A", "property": {"name": "B"},
        "date": "2025-01-01", "visit_date": "x", "time": "09:00"})"));
    EXPECT_EQ(own.propertyName, QString("A"));
    EXPECT_EQ(own.date, "2025-01-01");
    EXPECT_EQ(own.status, BookingStatus::pending);
}

TEST(Booking, StatusIsExactAndEverythingElseIsPending) {
    struct Case {
        const char* value;
        BookingStatus status;
    };
    // The values are raw JSON fragments with their own quotes, so one table can hold texts as well
    // as null and the number 3. An unknown status does not fail the record, even when it is not
    // text.
    const Case cases[] = {{R"("confirmed")", BookingStatus::confirmed},
                          {R"("cancelled")", BookingStatus::cancelled},
                          {R"("completed")", BookingStatus::completed},
                          {R"("CONFIRMED")", BookingStatus::pending},
                          {R"("done")", BookingStatus::pending},
                          {"null", BookingStatus::pending},
                          {"3", BookingStatus::pending}};
    // The first piece must be a std::string, since two character pointers cannot be joined with +.
    for (const auto& c : cases)
        EXPECT_EQ(
            Booking::fromJson(json::parse(std::string(R"({"status": )") + c.value + "}")).status,
            c.status)
            << c.value;
    // A missing key is a different input from an explicit null, so it gets its own check.
    EXPECT_EQ(Booking::fromJson(json::object()).status, BookingStatus::pending);
}

TEST(Booking, WrongKindsFail) {
    // Each text holds a single wrong value, so a missing exception points straight at the field
    // that became too lenient.
    for (const char* text : {R"({"date": 20250101})", R"({"notes": 1})", R"({"station_name": []})",
                             R"({"created_at": 5})", R"({"property": "x"})",
                             R"({"property_name": 3})", R"({"visit_time": 10})"})
        EXPECT_THROW(Booking::fromJson(json::parse(text)), RecordError) << text;
    // "property" is only consulted without "property_name".
    EXPECT_NO_THROW(Booking::fromJson(json::parse(R"({"property_name": "A", "property": "x"})")));
}

TEST(User, ReadsFallbacksAndWritesBack) {
    // "username" stands in for the name and "profile_photo_url" for the avatar. The creation time
    // carries no zone and is expected as local time, which is what QDateTime builds from a bare
    // date and time.
    const User u = User::fromJson(json::parse(R"({"id": 15, "username": "ali", "email": "a@b.c",
        "profile_photo_url": "p.png", "role": "admin", "created_at": "2024-01-01 08:00:00"})"));
    EXPECT_EQ(u.id, "15");
    EXPECT_EQ(u.name, "ali");
    EXPECT_EQ(u.avatarUrl, QString("p.png"));
    EXPECT_FALSE(u.phone.has_value());
    EXPECT_EQ(u.createdAt, QDateTime(QDate(2024, 1, 1), QTime(8, 0)));

    // Writing uses "avatar_url" whichever key was read, and keeps a missing phone as an explicit
    // null. Reading the output again therefore also proves that fromJson accepts that null.
    const json out = u.toJson();
    EXPECT_TRUE(out["phone"].is_null());
    EXPECT_EQ(out["avatar_url"], "p.png");
    const User again = User::fromJson(out);
    EXPECT_EQ(again.name, u.name);
    EXPECT_EQ(again.createdAt, u.createdAt);
    EXPECT_THROW(User::fromJson(json::parse(R"({"name": 3})")), RecordError);
    EXPECT_THROW(User::fromJson(json::parse(R"({"email": false})")), RecordError);
}

TEST(User, Initials) {
    struct Case {
        const char* name;
        const char* initials;
    };
    // Only the first two words count and surplus spaces add no empty word, so "Ali  Hassan" still
    // gives "AH". With no word left the answer is "?". The emoji takes two UTF-16 units in a
    // QString, so taking a single QChar would cut it in half.
    const Case cases[] = {
        {"Ali Hassan", "AH"}, {"علي", "ع"},  {"Ali Hassan Omar", "AH"}, {"", "?"},
        {" Ali", "A"},        {"Ali ", "A"}, {"Ali  Hassan", "AH"},     {"   ", "?"},
        {"😀 Ali", "😀A"}};
    for (const auto& c : cases) {
        User u;
        u.name = QString::fromUtf8(c.name);
        EXPECT_EQ(u.initials(), QString::fromUtf8(c.initials)) << c.name;
    }
}

TEST(AdBanner, ImagesTargetsAndDefaults) {
    // The root ends in a slash and the relative path has none in front, so joining them gives
    // exactly one between host and "media".
    const QString root = "https://site.test/";
    const AdBanner relative =
        AdBanner::fromJson(json::parse(R"({"image_url": "media/b.png"})"), root);
    EXPECT_EQ(relative.imageUrl, QString("https://site.test/media/b.png"));
    EXPECT_EQ(relative.targetType, "none");
    EXPECT_FALSE(relative.targetValue.has_value());

    // An empty address must mean no picture; joining it to the root would yield the site's own
    // address as an image.
    EXPECT_FALSE(
        AdBanner::fromJson(json::parse(R"({"image_url": ""})"), root).imageUrl.has_value());
    EXPECT_EQ(AdBanner::fromJson(json::parse(R"({"image_url": "http://x/y.png"})"), root).imageUrl,
              QString("http://x/y.png"));
    // A numeric target value is turned into text, while a title or target type of the wrong kind
    // fails the record.
    const AdBanner target =
        AdBanner::fromJson(json::parse(R"({"target_type": "property", "target_value": 42})"), root);
    EXPECT_EQ(target.targetValue, QString("42"));
    EXPECT_THROW(AdBanner::fromJson(json::parse(R"({"title": 1})"), root), RecordError);
    EXPECT_THROW(AdBanner::fromJson(json::parse(R"({"target_type": true})"), root), RecordError);
}

}  // namespace
