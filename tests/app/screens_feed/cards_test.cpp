// The listing card's texts, badges and picture states, the shop card's badge
// and buttons, and the text cap of the app's own text widgets.
#include <QLabel>
#include <QTest>

#include <memory>

#include "app/screens/main/listing_card.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/shop_card.h"
#include "feed_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/text/reading_order.h"
#include "toolkit/ui/text/text_cap.h"

using namespace zarvel::testing;
using zarvel::app::AppTheme;
using zarvel::app::Listing;
using zarvel::app::ListingCard;
using zarvel::app::ShopCard;
using zarvel::app::ShopStatus;

namespace {

// Builds listing cards from JSON strings and shop cards from plain arguments, then reads back
// their texts, badge looks, positions and accessible names. The helper here parses the string into
// the Listing that a card takes, and malformed JSON throws from the parser. Just the picture test
// needs the scripted server, which it gets from its fixture. The closing tests push oversized
// texts through the text widgets and cards, and give the desktop launcher addresses it must
// refuse.
Listing listing(const std::string& json) {
    return Listing::fromFeedJson(nlohmann::json::parse(json));
}

TEST(ListingCardTexts, PriceDetailsAndLocationLines) {
    struct Case {
        std::string json;
        QString price, currency, details, location;
    };
    // A price of zero or less gives the contact text and drops the currency even when a unit is
    // sent. A missing unit falls back to pounds per month, and a dollar unit shows no currency
    // text. Area is rounded, 120.6 to 121, and the bullet appears only between two details.
    // Without a station or city the location shows the type, an unknown one such as "hangar" in
    // its raw form; empty strings count as missing.
    const QList<Case> cases{
        {R"({"price": 0, "station_name": "محطة 1"})", "السعر عند التواصل", "", "", "محطة 1"},
        {R"({"price": -5, "price_unit": "EGP/month"})", "السعر عند التواصل", "", "", "أخرى"},
        {R"({"price": 1500, "price_unit": "USD/month", "city": "طنطا"})", "1.5K", "", "", "طنطا"},
        {R"({"price": 950, "price_unit": "egp/year"})", "950", "ج/سنة", "", "أخرى"},
        {R"({"price": 950, "floor": "2", "type": "kiosk"})", "950", "ج/شهر", "الدور 2", "كشك"},
        {R"({"price": 950, "area": 120.6, "floor": "الأرضي", "type": "hangar"})", "950", "ج/شهر",
         "121 م² • الدور الأرضي", "hangar"},
        {R"({"price": 950, "area": 40, "floor": "", "station_name": "", "city": "", "type": "shop"})",
         "950", "ج/شهر", "40 م²", "محل"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ListingCard card(listing(c.json));
        EXPECT_EQ(card.priceText(), c.price);
        EXPECT_EQ(card.currencyText(), c.currency);
        EXPECT_EQ(card.detailsText(), c.details);
        EXPECT_EQ(card.locationText(), c.location);
    }
}

TEST(ListingCardBadges, StatusPlateColoursAndTheFeaturedBadge) {
    struct Case {
        std::string status;
        QString label;
        QColor colour;
    };
    // An unknown status keeps its raw word on the muted plate, as "archived" does, so the badge is
    // never blank for a value the card has no label for.
    const QList<Case> cases{
        {"available", "متاح", AppTheme::success}, {"reserved", "محجوز", AppTheme::warning},
        {"rented", "مؤجر", AppTheme::danger},     {"maintenance", "صيانة", AppTheme::textMuted},
        {"coming_soon", "قريباً", AppTheme::info}, {"archived", "archived", AppTheme::textMuted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The window is declared before the card so that the card is destroyed first and leaves
        // its parent. In the other order the window would delete a child that lives on the stack.
        QWidget window;
        ListingCard card(listing(R"({"status": ")" + c.status + R"("})"), &window);
        card.setGeometry(0, 0, 180, 250);
        window.show();
        ASSERT_NE(card.statusBadge(), nullptr);
        EXPECT_EQ(card.statusBadge()->text(), c.label);
        // rgb() leaves alpha out, so colour and opacity are checked apart; the tolerance takes up
        // the rounding of the stored alpha.
        EXPECT_EQ(card.statusBadge()->look().fill.rgb(), c.colour.rgb());
        EXPECT_NEAR(card.statusBadge()->look().fill.alphaF(), 0.9, 0.01);
        EXPECT_EQ(card.statusBadge()->geometry().topLeft(), QPoint(8, 8))
            << "over the top-left corner";
        EXPECT_EQ(card.featuredBadge(), nullptr);
    }
    QWidget window;
    ListingCard featured(listing(R"({"is_featured": true})"), &window);
    featured.setGeometry(0, 0, 180, 250);
    window.show();
    ASSERT_NE(featured.featuredBadge(), nullptr);
    EXPECT_EQ(featured.featuredBadge()->accessibleName(), "مميز") << "the word, not the star";
    // QRect::right() is left + width - 1, so a gap of 8 on a card 180 wide puts the edge at 171.
    EXPECT_EQ(featured.featuredBadge()->geometry().right(), 180 - 8 - 1)
        << "over the top-right corner";
    EXPECT_EQ(featured.featuredBadge()->geometry().top(), 8);
}

class ListingCardPicture : public FeedFixture {};

TEST_F(ListingCardPicture, NoPictureOrAFailedOneShowsThePlaceholderUnderTheBadges) {
    server.on("GET", "/media/missing.png", Reply{404, "no", "text/plain"});
    ListingCard none(listing(R"({"images": []})"));
    // Without an address there is nothing to load, so the failed state is there at once and needs
    // no wait.
    EXPECT_EQ(none.picture()->state(), tk::NetworkImage::State::failed);

    // The server root already ends in a slash, so the path is added without one.
    const std::string url = server.root().toStdString() + "media/missing.png";
    QWidget window;
    window.resize(200, 270);
    ListingCard broken(listing(R"({"is_featured": true, "images": [")" + url + R"("]})"), &window);
    broken.setGeometry(10, 10, 180, 250);
    window.show();
    ASSERT_TRUE(
        waitUntil([&] { return broken.picture()->state() == tk::NetworkImage::State::failed; }));
    // The badges stay above the picture.
    const QPoint statusCentre = broken.statusBadge()->geometry().center();
    // childAt passes over widgets that are transparent to the mouse. Null here means that neither
    // the badge nor the picture below it takes the tap, so it reaches the card.
    EXPECT_EQ(broken.childAt(statusCentre), nullptr) << "badges let taps through to the card";
    const auto children = broken.children();
    // Overlapping siblings are painted in child order, later ones on top, so a higher index than
    // the picture's keeps a badge visible.
    EXPECT_GT(children.indexOf(broken.statusBadge()), children.indexOf(broken.picture()));
    EXPECT_GT(children.indexOf(broken.featuredBadge()), children.indexOf(broken.picture()));
}

TEST(ShopCardLook, StatusBadgeTextAndColours) {
    struct Case {
        ShopStatus status;
        QString text;
        QColor colour;
    };
    for (const Case& c : QList<Case>{{ShopStatus::available, "متاح", AppTheme::success},
                                     {ShopStatus::reserved, "محجوز", AppTheme::warning},
                                     {ShopStatus::sold, "مباع", AppTheme::danger}}) {
        ShopCard card("محل 4", "مطعم", "50,000", "120 م²", c.status, {}, {}, {});
        auto* badge = card.findChild<zarvel::app::PlateLabel*>("shopStatus");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), c.text);
        // One status colour serves all three parts: the text at full strength, the fill at a tenth
        // and the outline at three tenths.
        EXPECT_EQ(badge->look().text, c.colour);
        EXPECT_NEAR(badge->look().fill.alphaF(), 0.10, 0.01);
        EXPECT_NEAR(badge->look().outline.alphaF(), 0.30, 0.01);
        EXPECT_EQ(badge->look().fill.rgb(), c.colour.rgb());
    }
}

TEST(ShopCardLook, ShowsItsTextsAndRunsEachActionFromMouseAndKeyboard) {
    int views = 0, compares = 0, books = 0;
    ShopCard card(
        "محل 4", "مطعم", "50,000", "120 م²", ShopStatus::available, [&] { ++views; },
        [&] { ++compares; }, [&] { ++books; });
    card.resize(420, card.sizeHint().height());
    card.show();
    // Invisible direction marks would make the text differ from the plain literal, so they are
    // stripped before comparing.
    EXPECT_EQ(tk::text::withoutDirectionMarks(
                  card.findChild<zarvel::app::CardText*>("shopPrice")->text()),
              "50,000 ج.م");
    EXPECT_EQ(card.findChild<zarvel::app::PlateLabel*>("shopCategory")->text(), "مطعم");
    EXPECT_EQ(card.findChild<zarvel::app::PlateLabel*>("shopArea")->text(), "120 م²");
    EXPECT_EQ(card.focusPolicy(), Qt::NoFocus) << "the card itself takes no tap";

    QTest::mouseClick(card.viewButton(), Qt::LeftButton);
    QTest::mouseClick(card.compareButton(), Qt::LeftButton);
    card.bookButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card.bookButton(), Qt::Key_Space);
    // This click lands on the card and must run no action: each count below stays at 1, from the
    // one use of its button above.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(views, 1);
    EXPECT_EQ(compares, 1);
    EXPECT_EQ(books, 1);
    // The actions say which unit they act on; the button still shows the word.
    EXPECT_EQ(card.viewButton()->accessibleName(), "عرض محل 4");
    EXPECT_EQ(card.compareButton()->accessibleName(), "مقارنة محل 4");
    EXPECT_EQ(card.bookButton()->accessibleName(), "حجز محل 4");
    EXPECT_EQ(card.bookButton()->text(), "حجز");

    // Buttons without an action do nothing and stay enabled.
    ShopCard bare("محل", "", "0", "", ShopStatus::sold, {}, {}, {});
    EXPECT_TRUE(bare.bookButton()->isEnabled());
    // There is no result to check; the step passes if clicking a button with an empty action
    // neither crashes nor throws.
    bare.bookButton()->click();
}

// Outside texts of any length reach layout and screen readers cut: one-line
// texts at the line cap, wrapping ones at the paragraph cap.
TEST(AppTextWidgets, CutOutsideTextsInTheirOwnSetters) {
    // The text is far longer than both caps, so an exact size match shows a cut. The letter is a
    // single UTF-16 unit, so a cut cannot split a character.
    const QString huge(2'000'000, QChar(0x0645));
    const int line = tk::text::kMaxLineLength;
    const int paragraph = tk::text::kMaxParagraphLength;
    const QFont font = AppTheme::font(zarvel::app::TextStyle::bodyMedium);
    zarvel::app::CardText card(huge, font, Qt::white);
    EXPECT_EQ(card.text().size(), line);
    card.setText(huge + QLatin1Char('x'));
    EXPECT_EQ(card.text().size(), line);
    EXPECT_EQ(card.accessibleName().size(), line);
    zarvel::app::PlateLabel::Look look;
    look.font = font;
    zarvel::app::PlateLabel plate(huge, look);
    EXPECT_EQ(plate.text().size(), line);
    // The spoken text is set apart from the visible one, so it needs its own cut.
    plate.setSpokenText(huge);
    EXPECT_EQ(plate.accessibleName().size(), line);
    // The helpers are given no parent here, so the unique_ptr owns each widget they return.
    std::unique_ptr<QLabel> title(zarvel::app::textLabel(huge, font, Qt::white));
    EXPECT_EQ(title->text().size(), line);
    std::unique_ptr<QLabel> description(zarvel::app::paragraphLabel(huge, font, Qt::white));
    EXPECT_EQ(description->text().size(), paragraph);
    std::unique_ptr<tk::StateStack> states(zarvel::app::makeStateStack());
    states->showError(huge);
    EXPECT_EQ(states->message().size(), paragraph);
    // Name and category are both oversized, yet the accessible name must end at a single line cap,
    // so the cap holds for the whole name and not per part.
    ShopCard shop(huge, huge, "1", "2", ShopStatus::available, {}, {}, {});
    EXPECT_EQ(shop.accessibleName().size(), line);
    ListingCard unit(listing(R"({"title": ")" + huge.toStdString() + R"("})"));
    EXPECT_EQ(unit.accessibleName().size(), line);
}

TEST(UrlLauncher, DesktopLauncherRefusesAnAddressWithoutScheme) {
    tk::platform::DesktopUrlLauncher launcher;
    EXPECT_FALSE(launcher.open(QUrl()));
    // QUrl reads this as a relative path with no scheme or host. The refusal shows in the return
    // value, as it does for the empty address.
    EXPECT_FALSE(launcher.open(QUrl("example.com/offer")));
}

}  // namespace
