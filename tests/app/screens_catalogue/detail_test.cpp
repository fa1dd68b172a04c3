// The station page and the unit page: their states, the texts that follow
// rules, the gallery, the location section and the navigation they offer.
#include "catalogue_fixture.h"
#include "toolkit/ui/feedback/state_stack.h"

#include <QKeyEvent>
#include <QScrollArea>

#include "app/screens/property/property_detail_screen.h"
#include "app/screens/station/station_detail_screen.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/shop_card.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/text/reading_order.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// Exercises the station page and the unit page against canned HTTP replies: a test registers a
// JSON body, pushes the route, waits for the page's view to settle, then reads its widgets and
// text helpers. The two reply builders join a fixed start with extra fields, which must be empty
// or begin with a comma, since the closing braces follow directly. Home is opened first so that
// going back has a page to return to. Loops that open several pages deliver pending deletions at
// the end of each pass, so closed pages do not pile up.
std::string stationReply(const std::string& fields) {
    return R"({"data": {"id": 5, "name": "محطة النصر", "latitude": 30, "longitude": 31.25)" +
           fields + "}}";
}

// Fields may repeat a key that the fixed start already holds, and the tests count on the later one
// winning: with "price": 0 appended, the unit has price 0 although 50000 comes first in the body.
std::string unitReply(const std::string& fields) {
    return R"({"data": {"id": 9, "title": "محل ناصية", "type": "shop", "price": 50000, "price_unit": "EGP/month")" +
           fields + "}}";
}

// ---------------------------------------------------------------- station page

TEST_F(CatalogueTest, StationPageShowsItsFiguresByTheirRules) {
    server.on("GET", "/api/v1/public/stations/5",
              Reply{200, stationReply(R"(, "rating": 3.75, "is_open": true, "open_time": "00:00",
                  "close_time": "23:00", "address": "طريق السويس", "area": 1500, "available_shops": 3,
                  "total_shops": 10, "parking_spaces": 40, "services": ["مكيف", "موقف"])")});
    open("/home/main");
    router->push("/station/5");
    auto* screen = screenAs<StationDetailScreen>();
    ASSERT_TRUE(screen);
    // The reply arrives asynchronously, so the view is polled, and the content is read once the
    // station view has been reached.
    ASSERT_TRUE(waitUntil([&] { return screen->view() == StationDetailScreen::View::station; }));
    auto* content = screen->content();
    // 3.75 is shown with one decimal and rounds up to 3.8.
    EXPECT_EQ(StationDetailContent::ratingText(content->station()), "3.8");
    EXPECT_TRUE(content->findChild<QWidget*>("ratingBadge"));
    EXPECT_FALSE(content->findChild<QWidget*>("hours")) << "00:00 means no hours were given";
    EXPECT_TRUE(content->findChild<QWidget*>("address"));
    // A whole number keeps one decimal, so 1500 reads 1500.0. The map query below does the same
    // with latitude 30 and leaves 31.25 as it is.
    EXPECT_EQ(StationDetailContent::areaText(content->station()), "1500.0 م²");
    EXPECT_EQ(StationDetailContent::shopsText(content->station()), "3/10");
    EXPECT_EQ(StationDetailContent::servicesText(content->station()), "مكيف، موقف");
    EXPECT_EQ(content->mapPreview()->query(), "30.0,31.25");

    QTest::mouseClick(content->findChild<tk::Button*>("compareButton"), Qt::LeftButton);
    EXPECT_EQ(router->location(), "/compare");
}

// The cards do not come from the reply: neither body lists shops, yet both stations show the same
// pair. Station 6 is also sent as a bare object without the data wrapper, so both reply shapes
// have to load.
TEST_F(CatalogueTest, EveryStationShowsTheSameTwoSampleShops) {
    server.on("GET", "/api/v1/public/stations/5", Reply{200, stationReply("")});
    server.on("GET", "/api/v1/public/stations/6",
              Reply{200, R"({"id": 6, "name": "أخرى", "rating": 2})"});
    open("/home/main");
    for (const char* id : {"5", "6"}) {
        router->push(QStringLiteral("/station/") + id);
        auto* screen = screenAs<StationDetailScreen>();
        ASSERT_TRUE(waitUntil([&] { return screen->view() == StationDetailScreen::View::station; }))
            << id;
        const auto cards = screen->content()->findChildren<ShopCard*>();
        ASSERT_EQ(cards.size(), 2) << id;
        EXPECT_EQ(cards[0]->status(), ShopStatus::available);
        EXPECT_EQ(cards[1]->status(), ShopStatus::reserved);
        screen->content()->page()->scrollArea()->ensureWidgetVisible(cards[1]);
        // The reserved card is pressed first because its press must leave the location alone,
        // while the available card navigates away from the page.
        QTest::mouseClick(cards[1]->bookButton(), Qt::LeftButton);
        EXPECT_EQ(router->location(), QStringLiteral("/station/") + id)
            << "the second card books nothing";
        QTest::mouseClick(cards[0]->bookButton(), Qt::LeftButton);
        // The 1 is the sample shop's id, not the station's, so the booking route is the same from
        // stations 5 and 6.
        EXPECT_EQ(router->location(), "/book-visit/1");
        // Two steps back, from the booking page to the station and from there to home, so that the
        // next pass starts from the same stack.
        router->back();
        router->back();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A rating of 0 counts as no rating, and missing services read as dashes rather than an empty
// text. Opening at 08:00 shows the hours, where 00:00 in the first test hides them. The opening
// badge is present even though this reply has no is_open field.
TEST_F(CatalogueTest, StationPageWithoutRatingHoursOrServices) {
    server.on(
        "GET", "/api/v1/public/stations/5",
        Reply{200, stationReply(R"(, "rating": 0, "open_time": "08:00", "close_time": "22:00")")});
    open("/home/main");
    router->push("/station/5");
    auto* screen = screenAs<StationDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == StationDetailScreen::View::station; }));
    auto* content = screen->content();
    EXPECT_TRUE(content->findChild<QWidget*>("openingBadge"));
    EXPECT_FALSE(content->findChild<QWidget*>("ratingBadge"));
    auto* hours = content->findChild<QLabel*>("hours");
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->text(), "يفتح 08:00 - يغلق 22:00");
    EXPECT_EQ(StationDetailContent::servicesText(content->station()), "---");
    EXPECT_FALSE(content->findChild<QWidget*>("address"));
}

TEST_F(CatalogueTest, UnknownStationOrUnitShowsNotFound) {
    // One 404 carries a message and the other an empty body; both must lead to the not-found text,
    // so the status code alone has to be enough.
    server.on("GET", "/api/v1/public/stations/404", Reply{404, R"({"message": "غير موجود"})"});
    server.on("GET", "/api/v1/public/properties/404", Reply{404, ""});
    open("/home/main");
    router->push("/station/404");
    auto* screen = screenAs<StationDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == StationDetailScreen::View::notFound; }));
    EXPECT_TRUE(showsLabel("المحطة غير موجودة"));
    router->back();
    router->push("/property/404");
    auto* unit = screenAs<PropertyDetailScreen>();
    // A missing unit lands in the same view as a rented or blocked one, whereas the station page
    // has a separate notFound view.
    ASSERT_TRUE(waitUntil([&] { return unit->view() == PropertyDetailScreen::View::unavailable; }));
    EXPECT_TRUE(showsLabel("هذه الوحدة غير متاحة حالياً"));
}

// A page whose load failed shows the failure with a retry in place of its
// not-found text, and the retry loads again once the backend answers.
TEST_F(CatalogueTest, DetailPagesShowAFailedLoadAndRetryIt) {
    // Nothing listens on this port yet, so the first requests fail to connect and end in the
    // network message. The second server gets its replies now but starts on the same port further
    // down, which lets the retry succeed at an unchanged address.
    const int port = closedPort();
    aimApiAt(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
    LoopbackServer later;
    later.on("GET", "/api/v1/public/stations/5", Reply{200, stationReply("")});
    later.on("GET", "/api/v1/public/properties/9",
             Reply{200, unitReply(R"(, "status": "available")")});
    open("/home/main");

    router->push("/station/5");
    auto* station = screenAs<StationDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return station->view() == StationDetailScreen::View::failed; }));
    EXPECT_EQ(station->states()->state(), tk::StateStack::State::error);
    EXPECT_EQ(station->states()->message(), "خطأ في الاتصال بالشبكة");
    EXPECT_FALSE(showsLabel("المحطة غير موجودة"));
    router->back();

    router->push("/property/9");
    auto* unit = screenAs<PropertyDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return unit->view() == PropertyDetailScreen::View::failed; }));
    EXPECT_EQ(unit->states()->state(), tk::StateStack::State::error);
    EXPECT_EQ(unit->states()->message(), "خطأ في الاتصال بالشبكة");
    EXPECT_FALSE(showsLabel("هذه الوحدة غير متاحة حالياً"));

    later.start(port);
    QTest::mouseClick(unit->states()->retryButton(), Qt::LeftButton);
    // Read straight after the click, while the new request is still outstanding; waiting first
    // could run past the loading view.
    EXPECT_EQ(unit->view(), PropertyDetailScreen::View::loading) << "a retry shows the ring";
    ASSERT_TRUE(waitUntil([&] { return unit->view() == PropertyDetailScreen::View::unit; }));
    router->back();

    router->push("/station/5");
    // The pointer is fetched again because the push opened a new page; the one from the first
    // visit was left by back().
    station = screenAs<StationDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return station->view() == StationDetailScreen::View::station; }))
        << "a page opened afresh loads afresh";
}

// A failure that is not the backend's "not found" is no "unit not available"
// either: a 500 shows the server's message.
TEST_F(CatalogueTest, DetailPagesShowTheServersMessageForAFailure) {
    server.on("GET", "/api/v1/public/stations/5", Reply{500, R"({"message": "الخادم في صيانة"})"});
    open("/home/main");
    router->push("/station/5");
    auto* station = screenAs<StationDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return station->view() == StationDetailScreen::View::failed; }));
    EXPECT_EQ(station->states()->message(), "الخادم في صيانة");

    // Registering the route again replaces the 500, so the retry gets a station from the same
    // address.
    server.on("GET", "/api/v1/public/stations/5", Reply{200, stationReply("")});
    QTest::mouseClick(station->states()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return station->view() == StationDetailScreen::View::station; }));
}

// ---------------------------------------------------------------- unit page

TEST_F(CatalogueTest, UnitPageOrUnavailablePageByStatus) {
    // Extra reply fields and the view they must lead to. Available and reserved units open
    // normally, rented ones and those in maintenance do not, and blocked outweighs a status of
    // available.
    struct Case {
        std::string fields;
        PropertyDetailScreen::View view;
    };
    const std::vector<Case> cases{
        {R"(, "status": "available")", PropertyDetailScreen::View::unit},
        {R"(, "status": "reserved")", PropertyDetailScreen::View::unit},
        {R"(, "status": "rented")", PropertyDetailScreen::View::unavailable},
        {R"(, "status": "maintenance")", PropertyDetailScreen::View::unavailable},
        {R"(, "status": "available", "blocked": true)", PropertyDetailScreen::View::unavailable},
    };
    open("/home/main");
    for (const auto& c : cases) {
        server.on("GET", "/api/v1/public/properties/9", Reply{200, unitReply(c.fields)});
        router->push("/property/9");
        auto* screen = screenAs<PropertyDetailScreen>();
        // Waits for any view other than loading, not for the expected one, so a wrong view fails
        // in the comparison below with its fields printed instead of as a timeout.
        ASSERT_TRUE(waitUntil([&] {
            return screen->view() != PropertyDetailScreen::View::loading;
        })) << c.fields;
        EXPECT_EQ(screen->view(), c.view) << c.fields;
        if (c.view == PropertyDetailScreen::View::unavailable) {
            EXPECT_TRUE(showsLabel("هذه الوحدة غير متاحة حالياً"));
            // The unavailable page is left through its own back button and the unit page through
            // the router. Both return to home, which keeps the stack the same for each case.
            QTest::mouseClick(screen->findChild<tk::Button*>("backButton"), Qt::LeftButton);
            EXPECT_EQ(router->location(), "/home/main");
        } else {
            router->back();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Reserved changes the chip but does not close booking: the button still leads to the visit route
// with the unit's id, here by keyboard.
TEST_F(CatalogueTest, ReservedUnitShowsTheAmberChipAndCanBeBooked) {
    server.on(
        "GET", "/api/v1/public/properties/9",
        Reply{200, unitReply(R"(, "status": "reserved", "station": {"name": "محطة النصر"})")});
    open("/home/main");
    router->push("/property/9");
    auto* screen = screenAs<PropertyDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == PropertyDetailScreen::View::unit; }));
    EXPECT_EQ(screen->listing()->statusInfo().label, "محجوز");
    EXPECT_EQ(screen->listing()->statusInfo().color, AppStatusColor::amber);
    EXPECT_TRUE(screen->findChild<QWidget*>("statusChip"));
    // The bar shortens 50000 to 50K and uses a brief form of the unit, while the header spells the
    // unit out. The label's direction marks are stripped so that it can equal a plain literal.
    EXPECT_EQ(tk::text::withoutDirectionMarks(screen->findChild<QLabel*>("barPrice")->text()),
              "50K ج/شهر");
    EXPECT_TRUE(screen->findChild<QLabel*>("headerPrice")->text().contains("جنيه / شهرياً"));
    screen->bookButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->bookButton(), Qt::Key_Space);
    EXPECT_EQ(router->location(), "/book-visit/9");
}

TEST_F(CatalogueTest, GalleryCountsThePicturesAsTheyAreSwiped) {
    std::string images = R"(, "property_images": [)";
    // The comma goes before each entry except the first, since JSON allows none after the last.
    // The paths run from media/p0.jpg to media/p4.jpg.
    for (int i = 0; i < 5; ++i)
        images +=
            std::string(i ? "," : "") + R"({"path": "media/p)" + std::to_string(i) + R"(.jpg"})";
    images += "]";
    server.on("GET", "/api/v1/public/properties/9", Reply{200, unitReply(images)});
    open("/home/main");
    router->push("/property/9");
    auto* screen = screenAs<PropertyDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == PropertyDetailScreen::View::unit; }));
    ASSERT_TRUE(screen->gallery());
    EXPECT_EQ(screen->gallery()->count(), 5);
    EXPECT_EQ(screen->counterText(), "1/5");
    EXPECT_EQ(screen->dots()->count(), 5);

    // Right to left: the next picture comes with the left arrow.
    screen->gallery()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(screen->gallery(), Qt::Key_Left);
    QTest::keyClick(screen->gallery(), Qt::Key_Left);
    // Two presses move from index 0 to index 2. The index and the dots count from zero but the
    // counter from one, so index 2 reads 3/5.
    ASSERT_TRUE(waitUntil([&] { return screen->currentImage() == 2; }));
    EXPECT_EQ(screen->counterText(), "3/5");
    EXPECT_EQ(screen->dots()->current(), 2);
}

// With a single picture the counter is empty rather than 1/1, so its text depends on the number of
// pictures as well as the position.
TEST_F(CatalogueTest, OnePictureHasADotAndNoCounter) {
    server.on("GET", "/api/v1/public/properties/9",
              Reply{200, unitReply(R"(, "property_images": [{"path": "media/a.jpg"}])")});
    open("/home/main");
    router->push("/property/9");
    auto* screen = screenAs<PropertyDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == PropertyDetailScreen::View::unit; }));
    EXPECT_EQ(screen->dots()->count(), 1);
    EXPECT_EQ(screen->counterText(), "");
}

TEST_F(CatalogueTest, LocationSectionFollowsTheCoordinates) {
    // The section needs both coordinates and takes 0,0 as no position. One zero is still a real
    // place: latitude 0 with longitude 31.2 lies on the equator and is shown, while latitude 30
    // without a longitude is not.
    struct Case {
        std::string station;
        bool shown;
    };
    const std::vector<Case> cases{
        {R"(, "station": {"latitude": 0, "longitude": 0})", false},
        {R"(, "station": {"latitude": 0, "longitude": 31.2})", true},
        {R"(, "station": {"latitude": 30})", false},
        {"", false},
    };
    open("/home/main");
    for (const auto& c : cases) {
        server.on("GET", "/api/v1/public/properties/9", Reply{200, unitReply(c.station)});
        router->push("/property/9");
        auto* screen = screenAs<PropertyDetailScreen>();
        ASSERT_TRUE(waitUntil([&] { return screen->view() == PropertyDetailScreen::View::unit; }))
            << c.station;
        EXPECT_EQ(screen->locationMap() != nullptr, c.shown) << c.station;
        EXPECT_EQ(screen->findChild<QWidget*>("locationSection") != nullptr, c.shown) << c.station;
        if (c.shown) {
            EXPECT_EQ(screen->locationMap()->query(), "0.0,31.2");
            // The recording launcher stands in for the platform's, so the click opens no browser
            // and its address can be read. It is taken out again right after the click; the local
            // shared pointer keeps it alive for last().
            auto launcher = std::make_shared<tk::platform::RecordingUrlLauncher>();
            tk::platform::UrlLauncher::setInstance(launcher);
            QTest::mouseClick(screen->mapsButton(), Qt::LeftButton);
            tk::platform::UrlLauncher::setInstance(nullptr);
            EXPECT_EQ(QString::fromLatin1(launcher->last().toEncoded()),
                      kMapBase + "/maps/search/?api=1&query=0.0,31.2");
        }
        router->back();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CatalogueTest, PriceOnRequestAndForeignUnits) {
    open("/home/main");
    // A price of 0 means on request, worded in full in the header and more briefly in the bar.
    server.on("GET", "/api/v1/public/properties/9", Reply{200, unitReply(R"(, "price": 0)")});
    router->push("/property/9");
    auto* screen = screenAs<PropertyDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == PropertyDetailScreen::View::unit; }));
    EXPECT_EQ(screen->findChild<QLabel*>("headerPrice")->text(), "السعر عند التواصل");
    EXPECT_EQ(screen->findChild<QLabel*>("barPrice")->text(), "تواصل للسعر");
    router->back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A unit outside EGP is passed through as given. Its tags must reach the header escaped, or
    // the label could format them instead of showing them. The bar leaves such a unit out and
    // keeps just 50K.
    server.on("GET", "/api/v1/public/properties/9",
              Reply{200, unitReply(R"(, "price_unit": "USD/<b>month</b>")")});
    router->push("/property/9");
    screen = screenAs<PropertyDetailScreen>();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == PropertyDetailScreen::View::unit; }));
    const QString header = screen->findChild<QLabel*>("headerPrice")->text();
    EXPECT_TRUE(header.contains("50000"));
    EXPECT_TRUE(header.contains("USD/&lt;b&gt;month&lt;/b&gt;"))
        << "the unit is shown as text, not markup";
    EXPECT_EQ(tk::text::withoutDirectionMarks(screen->findChild<QLabel*>("barPrice")->text()),
              "50K");
}

// A plain TEST is enough, as the function is static and needs neither window nor backend. EGP
// matches in upper or lower case, year and yr both give the yearly label, and EGP without a period
// falls back to monthly. The USD unit comes back unchanged, with its capital letter kept.
TEST(PropertyCurrencyLabel, ByUnit) {
    EXPECT_EQ(PropertyDetailScreen::_currencyLabel("egp/year"), "جنيه / سنة");
    EXPECT_EQ(PropertyDetailScreen::_currencyLabel("EGP/Yr"), "جنيه / سنة");
    EXPECT_EQ(PropertyDetailScreen::_currencyLabel("EGP/month"), "جنيه / شهرياً");
    EXPECT_EQ(PropertyDetailScreen::_currencyLabel("egp"), "جنيه / شهرياً");
    EXPECT_EQ(PropertyDetailScreen::_currencyLabel("Usd/month"), "Usd/month");
}

}  // namespace
