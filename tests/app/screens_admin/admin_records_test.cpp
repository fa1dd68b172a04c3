// The administration records and the pure rules of the administration screens,
// read without any widget.
#include <gtest/gtest.h>

#include <QString>

#include "app/models/admin_booking.h"
#include "app/models/banner_item.h"
#include "app/models/record_error.h"
#include "app/screens/admin/admin_booking_row.h"
#include "app/screens/admin/banner_dialog.h"
#include "app/screens/admin/stats_tab.h"
#include "app/theme/app_theme.h"

// googletest finds this overload by argument-dependent lookup, and QString lives in the global
// namespace, so it must stay outside the unnamed one below. Without it a failed comparison would
// print the text as a container of characters.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace zarvel::app;
using json = nlohmann::json;

TEST(AdminBookingRecord, ReadsEveryFieldAndTurnsTheIdIntoText) {
    // The numbers in "notes" and the array in "created_at" must not throw: the record ignores keys
    // it has no field for, whatever their kind.
    const auto b = AdminBooking::fromJson(json::parse(R"({"id": 17, "reference": "R-17",
        "status": "pending", "date": "2025-03-01", "time": "10:30", "visitor_name": "منى",
        "visitor_phone": "0100", "property_title": "محل 4", "notes": 5, "created_at": []})"));
    EXPECT_EQ(b.id, "17");
    EXPECT_EQ(b.reference, "R-17");
    EXPECT_EQ(b.status, "pending");
    EXPECT_EQ(b.date, "2025-03-01");
    EXPECT_EQ(b.time, "10:30");
    EXPECT_EQ(b.visitorName, "منى");
    EXPECT_EQ(b.visitorPhone, "0100");
    EXPECT_EQ(b.propertyTitle, "محل 4");

    // A null is read like a missing key and gives empty text. It is not a wrong kind, which would
    // throw as in the next test.
    const auto empty = AdminBooking::fromJson(json::parse(R"({"id": null, "status": null})"));
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.status, "");
    EXPECT_EQ(AdminBooking::fromJson(json::parse(R"({"id": "b-9"})")).id, "b-9");
    // A numeric id keeps its fraction when it becomes text, so 4.5 is neither rounded nor refused.
    EXPECT_EQ(AdminBooking::fromJson(json::parse(R"({"id": 4.5})")).id, "4.5");
}

TEST(AdminBookingRecord, AnyTextKeyOfAnotherKindFails) {
    // Seven keys times four values give 28 one-key objects such as {"status": true}. The id is
    // left out because numbers are accepted there.
    for (const char* key :
         {"reference", "status", "date", "time", "visitor_name", "visitor_phone", "property_title"})
        for (const char* value : {"3", "true", "[]", "{}"})
            EXPECT_THROW(AdminBooking::fromJson(
                             json::parse(std::string("{\"") + key + "\": " + value + "}")),
                         RecordError)
                << key << " = " << value;
    // The record itself must be an object; an array is refused before any key is looked at.
    EXPECT_THROW(AdminBooking::fromJson(json::array()), RecordError);
}

TEST(AdminLists, ReadTheObjectsUnderDataInOrder) {
    // Elements that are not objects are skipped without an error, so five elements give two
    // records. They stay in reply order, 2 before 1, and are not sorted by id.
    const auto items = AdminBooking::listFromReply(
        json::parse(R"({"data": [{"id": 2}, 7, "x", null, {"id": 1}]})"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id, "2");
    EXPECT_EQ(items[1].id, "1");
    // A missing or null "data" counts as an empty list for both record types.
    for (const char* reply : {R"({})", R"({"data": null})", R"({"data": []})"}) {
        EXPECT_TRUE(AdminBooking::listFromReply(json::parse(reply)).isEmpty()) << reply;
        EXPECT_TRUE(BannerItem::listFromReply(json::parse(reply)).isEmpty()) << reply;
    }
    // A reply of the wrong shape, or one bad element, fails the whole list.
    for (const char* reply : {R"([])", R"("text")", R"({"data": {}})", R"({"data": "x"})",
                              R"({"data": [{"id": 1}, {"status": 3}]})"})
        EXPECT_THROW(AdminBooking::listFromReply(json::parse(reply)), RecordError) << reply;
    // Banners follow the same all-or-nothing rule: one title that is not text fails the list.
    EXPECT_THROW(BannerItem::listFromReply(json::parse(R"({"data": [{"title": 1}]})")),
                 RecordError);
}

TEST(BannerItemRecord, ReadsItsFieldsAsStored) {
    // The numeric id and target_value both become text, and a sort_order written as 2.0 is
    // accepted.
    const auto b = BannerItem::fromJson(json::parse(R"({"id": 12, "title": "عرض",
        "subtitle": "s", "image_url": "/media/b.png", "target_type": "station",
        "target_value": 12, "sort_order": 2.0, "active": true})"));
    EXPECT_EQ(b.id, "12");
    EXPECT_EQ(b.title, "عرض");
    EXPECT_EQ(b.imageUrl, QString("/media/b.png"));
    EXPECT_EQ(b.targetType, "station");
    EXPECT_EQ(b.targetValue, QString("12"));
    EXPECT_TRUE(b.active);

    // Missing optional keys differ by field: title becomes empty text, the picture and target
    // value hold no value at all, and the target type falls back to "none".
    const auto bare = BannerItem::fromJson(json::object());
    EXPECT_EQ(bare.id, "");
    EXPECT_EQ(bare.title, "");
    EXPECT_FALSE(bare.imageUrl.has_value());
    EXPECT_EQ(bare.targetType, "none");
    EXPECT_FALSE(bare.targetValue.has_value());
    EXPECT_FALSE(bare.active);
}

TEST(BannerItemRecord, OnlyAJsonTrueIsActive) {
    const struct {
        const char* value;
        bool active;
    } cases[] = {{"true", true},       {"false", false}, {"1", false},
                 {R"("true")", false}, {"null", false},  {"{}", false}};
    // Each value is pasted into {"active": ...}. Kinds other than a boolean read as false instead
    // of throwing, so 1 and "true" both leave the banner off.
    for (const auto& c : cases)
        EXPECT_EQ(
            BannerItem::fromJson(json::parse(std::string(R"({"active": )") + c.value + "}")).active,
            c.active)
            << c.value;
}

TEST(BannerItemRecord, WrongKindsFailOnlyWhereTheyMatter) {
    // These kinds fail the record. A sort_order has to be a number, so both the text "2" and true
    // are refused.
    for (const char* text : {R"({"title": 5})", R"({"subtitle": []})", R"({"target_type": 1})",
                             R"({"sort_order": "2"})", R"({"sort_order": true})"})
        EXPECT_THROW(BannerItem::fromJson(json::parse(text)), RecordError) << text;
    // The same kind of mistake is tolerated in these keys, and a fractional sort_order passes
    // because it is still a number.
    for (const char* text : {R"({"image_url": 5})", R"({"target_value": {"a": 1}})",
                             R"({"id": [1]})", R"({"active": "yes"})", R"({"sort_order": 1.5})"})
        EXPECT_NO_THROW(BannerItem::fromJson(json::parse(text))) << text;
}

TEST(BannerItemRecord, TargetLineShowsTheValueOnlyWhenThereIsOne) {
    const struct {
        const char* json;
        const char* line;
    } cases[] = {{R"({"target_type": "station", "target_value": 12})", "محطة: 12"},
                 {R"({"target_type": "url", "target_value": "https://x.eg/a"})",
                  "رابط خارجي: https://x.eg/a"},
                 {R"({"target_type": "none"})", "بدون رابط"},
                 {R"({"target_type": "none", "target_value": "7"})", "بدون رابط"},
                 {R"({"target_type": "url", "target_value": ""})", "رابط خارجي"},
                 {R"({"target_type": "url", "target_value": null})", "رابط خارجي"},
                 {R"({"target_type": "poster", "target_value": 3})", "poster: 3"},
                 {R"({})", "بدون رابط"}};
    // The value follows the type's label after a colon, unless the type is "none" or the value is
    // empty, null or absent. An unknown type such as "poster" stands for itself, giving "poster:
    // 3".
    for (const auto& c : cases)
        EXPECT_EQ(BannerItem::fromJson(json::parse(c.json)).targetLine(), c.line) << c.json;
}

TEST(BannerItemRecord, ThumbnailCompletesSiteRelativePathsOnly) {
    // The root ends in a slash, so a leading slash in the stored path has to be dropped when
    // joining: "/media/b.png" and "media/b.png" give the same address.
    const QString root = "https://zarvel.test/";
    const struct {
        const char* json;
        const char* url;
    } cases[] = {{R"({"image_url": "/media/b.png"})", "https://zarvel.test/media/b.png"},
                 {R"({"image_url": "media/b.png"})", "https://zarvel.test/media/b.png"},
                 {R"({"image_url": "https://cdn.test/b.png"})", "https://cdn.test/b.png"},
                 {R"({"image_url": "http://cdn.test/b.png"})", "http://cdn.test/b.png"},
                 {R"({"image_url": ""})", ""},
                 {R"({})", ""}};
    // Addresses that already carry http or https pass through unchanged, while an empty or missing
    // picture gives empty text and not the bare root.
    for (const auto& c : cases) {
        const auto item = BannerItem::fromJson(json::parse(c.json));
        EXPECT_EQ(item.thumbnailUrl(root), c.url) << c.json;
    }
    // The record itself keeps the path as stored.
    EXPECT_EQ(BannerItem::fromJson(json::parse(R"({"image_url": "/media/b.png"})")).imageUrl,
              QString("/media/b.png"));
}

TEST(AdminBookingRules, StatusTableAndActions) {
    const struct {
        const char* key;
        const char* label;
        QColor color;
        QStringList actions;
    } cases[] = {
        {"pending", "معلق", AppTheme::warning, {"confirm", "cancel"}},
        {"confirmed", "مؤكد", AppTheme::success, {"complete", "cancel"}},
        {"completed", "منتهي", AppTheme::textMuted, {}},
        {"cancelled", "ملغي", AppTheme::danger, {}},
        {"archived", "archived", AppTheme::textMuted, {}},
        {"PENDING", "PENDING", AppTheme::textMuted, {}},
        {"", "-", AppTheme::textMuted, {}},
    };
    // Matching is exact, so "PENDING" is as unknown as "archived": both show their own key in the
    // muted colour and offer no action. The order of the actions counts too, since the screen
    // tests pick buttons by index.
    for (const auto& c : cases) {
        const auto status = AdminBookingRow::_status(c.key);
        EXPECT_EQ(status.label, c.label) << c.key;
        EXPECT_EQ(status.color, c.color) << c.key;
        QStringList actions;
        for (const auto& action : AdminBookingRow::actionsFor(c.key)) actions << action.key;
        EXPECT_EQ(actions, c.actions) << c.key;
    }
}

TEST(AdminBookingRules, LinesOfARow) {
    AdminBooking b;
    b.reference = "R-17";
    b.date = "2025-03-01";
    b.time = "10:30";
    EXPECT_EQ(AdminBookingRow::titleOf(b), "حجز R-17");
    EXPECT_EQ(AdminBookingRow::detailLineOf(b), "2025-03-01 • 10:30   |   مرجع: R-17");
    // The separator appears only between two present parts: neither gives empty text, a phone
    // alone stands bare, and name plus phone are joined with a dot.
    EXPECT_EQ(AdminBookingRow::visitorLineOf(b), "");
    b.visitorPhone = "0100";
    EXPECT_EQ(AdminBookingRow::visitorLineOf(b), "0100");
    b.visitorName = "منى";
    EXPECT_EQ(AdminBookingRow::visitorLineOf(b), "منى • 0100");
    b.propertyTitle = "محل 4";
    EXPECT_EQ(AdminBookingRow::titleOf(b), "محل 4");
}

TEST(StatsRules, ReplyShapesAndValues) {
    EXPECT_EQ(StatsTab::readStats(json::parse(R"({"data": {"stations": 3}})")),
              json::parse(R"({"stations": 3})"));
    // A reply without figures is not an error. It yields an empty object, for which valueText then
    // shows dashes.
    for (const char* reply : {R"({})", R"({"data": null})"})
        EXPECT_EQ(StatsTab::readStats(json::parse(reply)), json::object()) << reply;
    // Any other kind under "data", or a root that is not an object, throws, which the tab turns
    // into its error text.
    for (const char* reply : {R"({"data": []})", R"({"data": 4})", R"([])", R"("x")"})
        EXPECT_THROW(StatsTab::readStats(json::parse(reply)), RecordError) << reply;

    // Numbers and text are shown as they came, 2.5 unrounded. A null and an absent key both end as
    // a dash.
    const json stats = json::parse(
        R"({"stations": 3, "devices": 2.5, "ads_active": "12", "bookings_today": null})");
    EXPECT_EQ(StatsTab::valueText(stats, "stations"), "3");
    EXPECT_EQ(StatsTab::valueText(stats, "devices"), "2.5");
    EXPECT_EQ(StatsTab::valueText(stats, "ads_active"), "12");
    EXPECT_EQ(StatsTab::valueText(stats, "bookings_today"), "—");
    EXPECT_EQ(StatsTab::valueText(stats, "properties_total"), "—");
}

TEST(BannerDialogRules, BodyKeepsTheKeyOrderAndTrimsEveryText) {
    const auto body =
        BannerDialog::requestBody("  عرض  ", " وصف ", " /media/x.png ", "url", "  example.com ", 4);
    // The comparison is on the dumped text, so key order matters. Plain nlohmann::json sorts its
    // keys and would put "active" first, so the body needs a type that keeps insertion order.
    // "active" is sent as true although no argument sets it.
    EXPECT_EQ(body.dump(),
              R"({"title":"عرض","subtitle":"وصف","image_url":"/media/x.png","target_type":"url",)"
              R"("target_value":"example.com","sort_order":4,"active":true})");
    // The order is part of the rule as well: the dialog's keyboard test relies on "url" coming
    // right after "news".
    QStringList keys;
    for (const auto& kind : BannerDialog::kinds()) keys << kind.key;
    EXPECT_EQ(keys, QStringList({"none", "station", "property", "news", "url"}));
}

}  // namespace
