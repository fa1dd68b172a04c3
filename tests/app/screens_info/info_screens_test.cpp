// The services, news, FAQ, shop and maintenance screens, and the age and digit
// texts, against a manual clock.
#include <QAbstractButton>
#include <QTest>

#include "app/screens/book_visit/book_visit_screen.h"
#include "app/screens/faq_screen.h"
#include "app/screens/main/main_tab.h"
#include "app/screens/maintenance/maintenance_screen.h"
#include "app/screens/news/news_detail_screen.h"
#include "app/screens/news/news_list_screen.h"
#include "app/screens/notifications/notification_tile.h"
#include "app/screens/services/services_screen.h"
#include "app/screens/shop/shop_detail_screen.h"
#include "app/theme/app_theme.h"
#include "info_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/text/paragraph.h"
#include "toolkit/ui/text/reading_order.h"

// Readable values in failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zarvel::testing {
namespace {

using namespace std::chrono_literals;
using app::FaqScreen;
using app::MaintenanceScreen;
using app::NotificationTile;

// ---------------------------------------------------------------- age and digits

TEST(FormatTime, AgeByWholeMinutesHoursAndDaysThenTheDate) {
    // _formatTime is given only the moment to describe, so "now" has to come from the installed
    // clock; holding it at fixedNow() keeps each age exact however long the test takes.
    tk::ManualClock clock(fixedNow());
    // The rows sit on both sides of each change of unit: 3599 s still counts as 59 minutes, while
    // 3600 s becomes 1 hour. Partial units are dropped, so 6 days 23 hours reads as 6 days. From 7
    // days on the date takes over: 40 days before 10 March 2026 is 29 January.
    const struct {
        qint64 agoSeconds;
        const char* shows;
    } cases[] = {
        {30, "منذ 0 د"},
        {59 * 60 + 59, "منذ 59 د"},
        {60 * 60, "منذ 1 س"},
        {23 * 3600 + 59 * 60, "منذ 23 س"},
        {6 * 86400 + 23 * 3600, "منذ 6 ي"},
        {7 * 86400, "3/3"},  // 3 March, day and month without leading zeros
        {40 * 86400, "29/1"},
        {-300, "الآن"},  // a time still to come
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationTile::_formatTime(fixedNow().addSecs(-c.agoSeconds)),
                  QString::fromUtf8(c.shows))
            << c.agoSeconds;
}

// Two digits is a least width, not a fixed one: 7 gains a zero, while 123 keeps its third digit
// instead of being cut.
TEST(FormatDigits, PadsToTwoDigitsAndKeepsLongerNumbers) {
    EXPECT_EQ(MaintenanceScreen::_formatDigits(7), "07");
    EXPECT_EQ(MaintenanceScreen::_formatDigits(0), "00");
    EXPECT_EQ(MaintenanceScreen::_formatDigits(12), "12");
    EXPECT_EQ(MaintenanceScreen::_formatDigits(123), "123");
}

// ---------------------------------------------------------------- maintenance

class MaintenanceTest : public InfoTest {};

TEST_F(MaintenanceTest, CountdownTicksOnTheClockAndStopsAtZero) {
    // The clock has to be in place before the screen opens, because the countdown is measured from
    // the moment of opening.
    tk::ManualClock clock(fixedNow());
    open("/maintenance");
    auto* screen = screenAs<MaintenanceScreen>();
    ASSERT_NE(screen, nullptr);
    // Days, hours, minutes and seconds: 2 days 14:30:00 is 172800 + 50400 + 1800 = 225000 s, the
    // length the steps below use up.
    EXPECT_EQ(screen->figures(), QStringList({"02", "14", "30", "00"}));
    clock.advance(1s);
    EXPECT_EQ(screen->figures(), QStringList({"02", "14", "29", "59"}));
    // Together with the second already spent this makes 225000 s, so the countdown lands exactly
    // on zero in one jump.
    clock.advance(224999s);
    EXPECT_EQ(screen->figures(), QStringList({"00", "00", "00", "00"}));
    // Five seconds past the end the difference would be negative; both the figures and remaining()
    // must hold at zero instead.
    clock.advance(5s);
    EXPECT_EQ(screen->figures(), QStringList({"00", "00", "00", "00"}));
    EXPECT_EQ(screen->remaining(), 0s);

    // Opening it again starts afresh.
    router->go("/home/main");
    router->push("/maintenance");
    auto* again = screenAs<MaintenanceScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, screen);
    // The clock now stands 225005 s after the first opening, yet the full time is back: the
    // countdown runs from each opening, not towards a fixed date.
    EXPECT_EQ(again->figures(), QStringList({"02", "14", "30", "00"}));
}

TEST_F(MaintenanceTest, TheWholeWindowLiesOnTheNavyGradient) {
    open("/maintenance");
    auto* screen = screenAs<MaintenanceScreen>();
    ASSERT_NE(screen, nullptr);
    // The sample positions below come from the image's own size, so they stay inside it even when
    // a scaled display gives it more pixels than the widget has units.
    const QImage shot = screen->grab().toImage();
    // Beside the column, where nothing else is drawn, at the top and the bottom.
    const int x = shot.width() / 2;
    // Adds up the differences of the three channels and allows 6 in total: 2 off in each passes, 7
    // off in one fails. The samples lie one row inside the edges, where a gradient may already
    // have left its end colour slightly.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <=
               6;
    };
    EXPECT_TRUE(near(shot.pixelColor(x, 1), app::AppTheme::navyDeep))
        << shot.pixelColor(x, 1).name().toStdString();
    EXPECT_TRUE(near(shot.pixelColor(x, shot.height() - 2), app::AppTheme::background))
        << shot.pixelColor(x, shot.height() - 2).name().toStdString();
}

TEST_F(MaintenanceTest, ChipsAndFloatingButtonsOpenTheSupportLinks) {
    open("/maintenance");
    auto* screen = screenAs<MaintenanceScreen>();
    ASSERT_NE(screen, nullptr);
    // These follow from the configuration set in InfoTest::SetUp. The support phone is written
    // there with spaces, "+20 100 123 4567", and the tel link must carry it without them.
    const QUrl mail("mailto:help@zarvel.test");
    const QUrl chat("https://wa.me/201001234567");
    const QUrl phone("tel:+201001234567");

    click(screen->emailChip());
    click(screen->mailButton());
    click(screen->whatsappChip());
    click(screen->chatButton());
    click(screen->phoneChip());
    // The launcher records addresses in the order they were opened, so this one comparison checks
    // each click's target and also that no click opened a link twice.
    EXPECT_EQ(launcher->opened(), QList<QUrl>({mail, mail, chat, chat, phone}));

    // A link the system cannot open is left alone: no error, nothing else happens.
    launcher->setResult(false);
    click(screen->emailChip());
    EXPECT_EQ(router->location(), "/maintenance");
}

// ---------------------------------------------------------------- FAQ

class FaqTest : public InfoTest {};

TEST_F(FaqTest, OneAnswerOpenAtATime) {
    open("/faq");
    auto* faq = screenAs<FaqScreen>();
    ASSERT_NE(faq, nullptr);
    // Stops the test on a different count, since the lambda and the clicks below use fixed card
    // indexes up to 5.
    ASSERT_EQ(faq->cards().size(), 6);
    // Asks every card rather than trusting openIndex(), so an answer left open beside the new one
    // would appear as a second entry in the list.
    auto shown = [faq] {
        QList<int> open;
        for (int i = 0; i < 6; ++i)
            if (faq->isAnswerShown(i)) open << i;
        return open;
    };
    EXPECT_EQ(shown(), QList<int>());

    click(faq->cards()[1]);
    EXPECT_EQ(shown(), QList<int>({1}));
    // A single click has to do two things here: close answer 1 and open answer 3.
    click(faq->cards()[3]);
    EXPECT_EQ(shown(), QList<int>({3}));
    EXPECT_EQ(faq->openIndex(), 3);
    // The open card works as a toggle, so a second click closes it and leaves no answer open.
    click(faq->cards()[3]);
    EXPECT_EQ(shown(), QList<int>());
    EXPECT_FALSE(faq->openIndex());

    // Enter on a focused card does what a tap does.
    faq->cards()[0]->setFocus();
    QTest::keyClick(faq->cards()[0], Qt::Key_Return);
    EXPECT_EQ(shown(), QList<int>({0}));
    const auto answer = faq->cards()[0]->findChild<tk::Paragraph*>("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->text(),
              QStringLiteral("يمكنك حجز زيارة من خلال تصفح المحطات والمتاجر، ثم اختيار ") + '"' +
                  QStringLiteral("حجز زيارة") + '"' +
                  QStringLiteral(" واختيار التاريخ والوقت المناسبين."));
}

// ---------------------------------------------------------------- services

class ServicesTest : public InfoTest {};

TEST_F(ServicesTest, SixServicesThenTheCallToActionWhichLeavesNoWayBack) {
    open("/home/main");
    // Pushed on top of the home page so that there is something to go back to; canGoBack() being
    // true before the button is what gives its later false a meaning.
    router->push("/services");
    auto* services = screenAs<app::ServicesScreen>();
    ASSERT_NE(services, nullptr);
    const auto entries = services->entries();
    // The six services plus the footer button, which is why the loop below stops at 6.
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries.last()->objectName(), "footerCta");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(entries[i]->accessibleName(), app::ServicesScreen::services()[i].title);
        // Entries follow one another down the page.
        if (i > 0) {
            EXPECT_GT(entries[i]->y(), entries[i - 1]->y());
        }
    }
    EXPECT_TRUE(router->canGoBack());

    // The button has to replace the stack rather than push onto it: the location alone would match
    // either way, and canGoBack() tells the two apart.
    click(services->browseButton());
    EXPECT_EQ(router->location(), "/home/main");
    EXPECT_FALSE(router->canGoBack());
    EXPECT_NE(screenAs<app::MainTab>(), nullptr);
}

// ---------------------------------------------------------------- news

class NewsTest : public InfoTest {};

TEST_F(NewsTest, SixNumberedCardsEachOpeningItsArticleOnTop) {
    open("/news");
    auto* list = screenAs<app::NewsListScreen>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cards().size(), 6);
    EXPECT_EQ(list->cards()[2]->accessibleName(), QStringLiteral("عنوان الخبر 3"));
    // Ids count from 1 while the cards are indexed from 0, so card 5 opens article 6.
    click(list->cards()[5]);
    EXPECT_EQ(router->location(), "/news/6");
    ASSERT_NE(screenAs<app::NewsDetailScreen>(), nullptr);
    EXPECT_EQ(screenAs<app::NewsDetailScreen>()->id(), "6");
    router->back();
    // Objects released with deleteLater() stay until their deferred delete events are handled;
    // delivering those here clears them before the current screen is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same object as before, not an equal one: the list stayed alive beneath the article
    // instead of being built again.
    EXPECT_EQ(screenAs<app::NewsListScreen>(), list);
}

TEST_F(NewsTest, EveryIdShowsTheSameArticle) {
    auto texts = [this](const QString& path) {
        open(path);
        QStringList out;
        auto* detail = screenAs<app::NewsDetailScreen>();
        // ASSERT macros return void and cannot be used in a lambda that returns a value, hence
        // EXPECT followed by an explicit null check.
        EXPECT_NE(detail, nullptr) << path.toStdString();
        if (!detail) return out;
        for (auto* p : detail->findChildren<tk::Paragraph*>()) out << p->text();
        return out;
    };
    const QStringList first = texts("/news/1");
    // Guards the comparison below, which two empty lists would also pass.
    EXPECT_TRUE(first.contains(QStringLiteral("عنوان الخبر")));
    EXPECT_EQ(texts("/news/999"), first);
}

// ---------------------------------------------------------------- shop

class ShopTest : public InfoTest {};

TEST_F(ShopTest, TitleAndBookingFollowTheId) {
    open("/home/main");
    router->push("/shop/4");
    auto* shop = screenAs<app::ShopDetailScreen>();
    ASSERT_NE(shop, nullptr);
    // The title may carry invisible direction marks around the number, so they are removed before
    // comparing with plain text. The title bar is compared with the marks left in, as both sides
    // come from the same title.
    EXPECT_EQ(tk::text::withoutDirectionMarks(shop->title()), QStringLiteral("متجر #4"));
    EXPECT_EQ(shop->findChild<tk::TitleBar*>()->title(), shop->title());

    // Call is shown, enabled, and does nothing.
    EXPECT_TRUE(shop->callButton()->isEnabled());
    click(shop->callButton());
    EXPECT_EQ(router->location(), "/shop/4");

    click(shop->bookButton());
    EXPECT_EQ(router->location(), "/book-visit/4");
    auto* form = screenAs<app::BookVisitScreen>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->propertyId(), "4");

    // Any other id: the same page with its own title and target.
    router->go("/shop/unknown-77");
    // The id is used as text, so one that is not a number still gets a page and appears unchanged
    // in the title.
    EXPECT_EQ(tk::text::withoutDirectionMarks(screenAs<app::ShopDetailScreen>()->title()),
              QStringLiteral("متجر #unknown-77"));
}

}  // namespace
}  // namespace zarvel::testing
