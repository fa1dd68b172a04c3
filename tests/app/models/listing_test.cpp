// Reading listings in both forms and their derived labels.
#include "app/models/listing.h"

#include <gtest/gtest.h>

#include "app/models/record_error.h"

using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// Ends in a slash, so a relative path such as "media/a.jpg" can follow it directly.
const QString kRoot = "https://site.test/";

// Zero and negative prices give the contact text instead of a number. The form is chosen from the
// price before rounding: 999.6 is below 1000, so it reads "1000" and not "1K". Larger prices keep
// one decimal, with halves rounded up (1250 is 1.25 thousand, so "1.3K"), and a zero decimal is
// dropped, as in "3M".
TEST(ListingPrice, CompactForms) {
    struct Case {
        double price;
        const char* text;
    };
    const Case cases[] = {
        {0, "السعر عند التواصل"},
        {-5, "السعر عند التواصل"},
        {950, "950"},
        {999.6, "1000"},
        {12.4, "12"},
        {1000, "1K"},
        {1500, "1.5K"},
        {12000, "12K"},
        {1250, "1.3K"},
        {2500000, "2.5M"},
        {3000000, "3M"},
        {1000000, "1M"},
    };
    for (const auto& c : cases) EXPECT_EQ(Listing::priceShort(c.price), QString(c.text)) << c.price;
}

// The unit is matched without regard to case, and a bare "egp" counts as monthly. Another currency
// gives no label at all, even with a known period.
TEST(ListingPrice, CurrencyByUnit) {
    struct Case {
        const char* unit;
        const char* text;
    };
    const Case cases[] = {{"egp/year", "ج/سنة"}, {"EGP/Year", "ج/سنة"}, {"EGP/month", "ج/شهر"},
                          {"egp", "ج/شهر"},      {"USD/month", ""},     {"", ""}};
    for (const auto& c : cases) {
        Listing l;
        l.priceUnit = c.unit;
        EXPECT_EQ(l.currencyShort(), QString(c.text)) << c.unit;
    }
}

// An empty record still has usable labels: the type reads as "other" and the status as available.
TEST(ListingLabels, TypeAndStatus) {
    const Listing plain = Listing::fromFeedJson(json::object());
    EXPECT_EQ(plain.typeLabel(), "أخرى");
    EXPECT_EQ(plain.statusInfo(), (StatusInfo{"متاح", AppStatusColor::green}));
    EXPECT_TRUE(plain.isAvailable());

    struct Case {
        const char* status;
        const char* label;
        AppStatusColor color;
    };
    // An unknown status shows its own text in gray. Matching is case-sensitive here, unlike for
    // price units, so "Available" is unknown and does not count as available.
    const Case statuses[] = {{"reserved", "محجوز", AppStatusColor::amber},
                             {"rented", "مؤجر", AppStatusColor::red},
                             {"maintenance", "صيانة", AppStatusColor::gray},
                             {"coming_soon", "قريباً", AppStatusColor::blue},
                             {"sold", "sold", AppStatusColor::gray},
                             {"Available", "Available", AppStatusColor::gray}};
    for (const auto& c : statuses) {
        Listing l;
        l.status = c.status;
        EXPECT_EQ(l.statusInfo(), (StatusInfo{c.label, c.color})) << c.status;
        EXPECT_FALSE(l.isAvailable()) << c.status;
    }
    Listing typed;
    // The first pair fixes the element type, which lets the others be bare braces. An unknown type
    // such as "villa" is shown as it came.
    for (auto [type, label] : {std::pair{"shop", "محل"},
                               {"market", "سوبر ماركت"},
                               {"showroom", "صالة عرض"},
                               {"kiosk", "كشك"},
                               {"villa", "villa"}}) {
        typed.type = type;
        EXPECT_EQ(typed.typeLabel(), QString(label)) << type;
    }
}

// Numbers are turned into text for id, floor and the entries of features, so 12 becomes "12" and
// the list ["a", 3] becomes "a", "3". Parking spaces are cut to a whole number, 2.7 to 2.
TEST(ListingFeed, ReadsEveryKeyByItsRule) {
    const Listing l =
        Listing::fromFeedJson(json::parse(R"({"id": 12, "title": "محل 1", "type": "shop",
        "price": 15000, "price_unit": "EGP/year", "area": 40, "floor": 2, "features": ["a", 3],
        "parking_spaces": 2.7, "is_featured": true, "images": ["x.jpg", "https://h/y.jpg"],
        "station_name": "S", "city": "C", "governorate": "G", "latitude": 30, "longitude": 31.5})"));
    EXPECT_EQ(l.id, "12");
    EXPECT_EQ(l.area, 40.0);
    EXPECT_EQ(l.floor, QString("2"));
    EXPECT_EQ(l.features, (QStringList{"a", "3"}));
    EXPECT_EQ(l.parkingSpaces, 2);
    EXPECT_TRUE(l.isFeatured);
    EXPECT_EQ(l.images, (QStringList{"x.jpg", "https://h/y.jpg"}))
        << "feed pictures are used unchanged";
    EXPECT_EQ(l.latitude, 30.0);
    EXPECT_EQ(l.priceShort() + " " + l.currencyShort(), "15K ج/سنة");
}

TEST(ListingFeed, OnlyJsonTrueIsFeaturedAndNegativeFractionsCutTowardZero) {
    // Values other than true read as not featured and do not throw, unlike a wrong kind in the
    // fields tested below.
    for (const char* value : {"1", "\"true\"", "false", "null"})
        EXPECT_FALSE(
            Listing::fromFeedJson(json::parse(std::string(R"({"is_featured": )") + value + "}"))
                .isFeatured)
            << value;
    // Rounding down would give -3 here.
    EXPECT_EQ(Listing::fromFeedJson(json::parse(R"({"parking_spaces": -2.7})")).parkingSpaces, -2);
}

// Conversion is not general: the number 5 fails as a title although numbers are accepted for id
// and floor, and numeric text such as "100" fails as a price. The last case is valid JSON but not
// an object.
TEST(ListingFeed, WrongKindsFail) {
    for (const char* text : {R"({"price": "100"})", R"({"title": 5})", R"({"features": "a"})",
                             R"({"images": {"a": 1}})", R"({"type": null, "status": 3})",
                             R"({"parking_spaces": "2"})", R"({"latitude": "30"})", R"("listing")"})
        EXPECT_THROW(Listing::fromFeedJson(json::parse(text)), RecordError) << text;
}

// Three of the seven entries survive, in their order. A relative path gets the site root, an
// absolute address stays as it is, and the number 5 is first turned into text. Empty, null and
// absent paths and the bare string are skipped without an error. The feed's keys "images" and
// "station_name" have no effect in this form.
TEST(ListingDetail, PicturesCompletedWithTheSiteRoot) {
    const Listing l = Listing::fromDetailJson(json::parse(R"({"property_images": [
        {"path": "media/a.jpg"}, {"path": "https://cdn.test/b.jpg"}, {"path": ""}, "media/bare.jpg",
        {"path": null}, {"other": 1}, {"path": 5}],
        "images": ["ignored"], "station_name": "ignored"})"),
                                              kRoot);
    EXPECT_EQ(l.images, (QStringList{"https://site.test/media/a.jpg", "https://cdn.test/b.jpg",
                                     "https://site.test/5"}));
    EXPECT_EQ(l.stationName, "");
}

// In the detail form the station fields come from the nested object; a missing governorate reads
// as empty and the numeric city 7 as "7".
TEST(ListingDetail, StationObjectGivesTheStationFields) {
    const Listing l = Listing::fromDetailJson(json::parse(R"({"station": {"name": "محطة", "city": 7,
        "latitude": 30.1, "longitude": 31}})"),
                                              kRoot);
    EXPECT_EQ(l.stationName, "محطة");
    EXPECT_EQ(l.city, "7");
    EXPECT_EQ(l.governorate, "");
    EXPECT_EQ(l.latitude, 30.1);
    EXPECT_EQ(l.longitude, 31.0);

    // A station given as plain text is not taken as its name, and the latitude beside it is not
    // used as a fallback.
    const Listing text =
        Listing::fromDetailJson(json::parse(R"({"station": "محطة", "latitude": 1})"), kRoot);
    EXPECT_EQ(text.stationName, "");
    EXPECT_FALSE(text.latitude.has_value());
    // An object where the picture list belongs fails the whole record, while a bad entry inside
    // the list is only skipped.
    EXPECT_THROW(
        Listing::fromDetailJson(json::parse(R"({"property_images": {"path": "a"}})"), kRoot),
        RecordError);
}

}  // namespace
