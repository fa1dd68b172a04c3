// The notifications screen over the signed-in user's inbox: the sample rows as
// fixtures, marking read, opening the bookings tab, and switching users.
#include <QApplication>
#include <QTest>

#include "app/screens/bookings/bookings_tab.h"
#include "app/screens/notifications/notification_tile.h"
#include "app/screens/notifications/notifications_screen.h"
#include "app/theme/app_theme.h"
#include "app/widgets/unread_count.h"
#include "info_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/layout/virtual_list.h"

namespace zarvel::testing {
namespace {

using app::InboxEntry;
using app::NotificationsScreen;
using app::NotificationTile;

// The sample notifications as inbox entries, oldest first as the check adds them.
QList<InboxEntry> sampleEntries() {
    QList<InboxEntry> entries;
    const auto samples = NotificationsScreen::_mockNotifications();
    // The samples come newest first and append() is given the oldest first, so the list is walked
    // backwards. With three samples the ids run sample-3, sample-2, sample-1, and sample-1 ends up
    // as the newest entry.
    for (int i = samples.size() - 1; i >= 0; --i)
        entries.append({QStringLiteral("sample-%1").arg(i + 1), samples[i], QString()});
    return entries;
}

// Tests that fill the inbox sign in first, because userKey() names the inbox of the current user
// and is empty when nobody is signed in. They then wait on the screen's state, as its content
// follows the inbox with a delay.
class NotificationsTest : public InfoTest {
protected:
    NotificationsScreen* openInbox() {
        open("/home/main");
        router->push("/notifications");
        auto* screen = screenAs<NotificationsScreen>();
        // ASSERT cannot be used in a function that returns a value, so a missing screen is
        // recorded as a failure here and null is still returned.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static QStringList titles(NotificationsScreen* screen) {
        QStringList out;
        for (auto* tile : screen->tiles()) out << tile->notification().title;
        return out;
    }
};

TEST_F(NotificationsTest, SampleRowsNewestFirstWithTheirAgesAndKinds) {
    // Ages on the tiles are worked out against this clock, so it must be set before the rows are
    // made and shown.
    tk::ManualClock clock(fixedNow());
    signIn("9");
    inbox->append(userKey(), sampleEntries());
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "list"; }));
    // The entries went in oldest first, so this order shows that the screen puts the latest
    // addition on top.
    EXPECT_EQ(titles(screen), QStringList({"حجز جديد", "عرض خاص", "تذكير"}));
    QStringList ages;
    QList<QColor> colours;
    for (auto* tile : screen->tiles()) {
        ages << tile->ageText();
        colours << tile->accent();
    }
    EXPECT_EQ(ages, QStringList({"منذ 2 س", "منذ 1 ي", "منذ 2 ي"}));
    EXPECT_EQ(colours,
              QList<QColor>({app::AppTheme::gold, app::AppTheme::success, app::AppTheme::warning}));
    // A kind the tile does not know falls back to a neutral icon and the muted colour instead of
    // failing.
    EXPECT_EQ(NotificationTile::kindIcon("other"), "notifications_none");
    EXPECT_EQ(NotificationTile::kindColor("other"), app::AppTheme::textMuted);
}

TEST_F(NotificationsTest, MarkAllReadShowsOnlyWhileSomethingIsUnreadAndHidesOnceAllAreRead) {
    tk::ManualClock clock(fixedNow());
    signIn("9");
    inbox->append(userKey(), sampleEntries());
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "list"; }));
    // isHidden() reads the button's own flag, whereas isVisible() would also be false whenever a
    // parent is not shown.
    ASSERT_FALSE(screen->markAllButton()->isHidden());
    click(screen->markAllButton());
    ASSERT_TRUE(waitUntil([&] { return screen->markAllButton()->isHidden(); }));
    for (auto* tile : screen->tiles()) EXPECT_TRUE(tile->notification().isRead);
    // The tiles hold what is on screen; loading the inbox again proves that the change was stored
    // as well.
    for (const auto& entry : inbox->load(userKey())) EXPECT_TRUE(entry.notification.isRead);
}

TEST_F(NotificationsTest, TheBellCountsTheUnreadEntriesAsTheInboxChanges) {
    tk::ManualClock clock(fixedNow());
    signIn("9");
    const QList<InboxEntry> samples = sampleEntries();
    inbox->append(userKey(), samples);
    // Counted from the samples rather than written as a number, so the test keeps working if the
    // samples change. The check for more than 0 matters, since a bell that never counted would
    // otherwise pass.
    const int unread = app::UnreadCount::unreadIn(samples);
    ASSERT_GT(unread, 0);
    open("/home/main");
    auto* bell = find<QAbstractButton>("bell");
    ASSERT_NE(bell, nullptr);
    auto* count = bell->findChild<app::UnreadCount*>();
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(waitUntil([&] { return count->count() == unread; })) << count->count();
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(bell->accessibleName(), QStringLiteral("الإشعارات، %1 غير مقروءة").arg(unread));

    // Called on the notifier with no notifications screen open, so the bell has to learn of the
    // change by itself.
    ASSERT_TRUE(app::NotificationsNotifier::instance().markAllRead());
    ASSERT_TRUE(waitUntil([&] { return count->count() == 0; }));
    EXPECT_FALSE(count->isVisible());
    // At zero the name drops the count altogether rather than announcing 0 unread.
    EXPECT_EQ(bell->accessibleName(), QStringLiteral("الإشعارات"));

    // What the background check files later shows without a restart.
    inbox->append(userKey(), {app::NotificationInbox::bookingEntry(QStringLiteral("تم تأكيد الحجز"),
                                                                   QStringLiteral("موعدك غداً"),
                                                                   QStringLiteral("confirmed"))});
    // Exactly 1, because the samples were marked read above and only the entry just added is
    // unread.
    EXPECT_TRUE(waitUntil([&] { return count->count() == 1; })) << count->count();
    EXPECT_EQ(bell->accessibleName(), QStringLiteral("الإشعارات، 1 غير مقروءة"));
}

TEST_F(NotificationsTest, EmptyInboxAndSignedOutShowTheEmptyNotice) {
    // Nobody has signed in yet at this point, so the first wait covers the signed-out case and the
    // one after signIn() a user whose inbox holds nothing.
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "empty"; }));
    EXPECT_TRUE(screen->markAllButton()->isHidden());
    signIn("9");
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "empty"; }));
}

TEST_F(NotificationsTest, TappingABookingRowMarksItReadAndOpensItsStatusPage) {
    tk::ManualClock clock(fixedNow());
    signIn("9");
    // Registered before the tap, so that the bookings tab finds an answer, here an empty list,
    // when it asks for the user's bookings.
    server.on("GET", "/api/v1/bookings", Reply{200, R"({"data": []})"});
    auto cancelled = app::NotificationInbox::bookingEntry(
        QStringLiteral("❌ تم إلغاء الحجز"),
        QStringLiteral("حجز ZR-000017 • تواصل معنا لأي استفسار"), QStringLiteral("cancelled"));
    auto confirmed = app::NotificationInbox::bookingEntry(
        QStringLiteral("✅ تم تأكيد حجزك"), QStringLiteral("حجز ZR-000018 • موعد المعاينة"),
        QStringLiteral("confirmed"));
    // The confirmed entry is added last and therefore becomes tile 0; the cancelled one is tile 1,
    // the row tapped below.
    inbox->append(userKey(), {cancelled, confirmed});
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 2; }));
    // Newest first (added last at the same moment); colours from the new status.
    EXPECT_EQ(screen->tiles()[0]->notification().title, confirmed.notification.title);
    EXPECT_EQ(screen->tiles()[0]->accent(), app::AppTheme::success);
    EXPECT_EQ(screen->tiles()[1]->accent(), app::AppTheme::danger);

    click(screen->tiles()[1]);
    EXPECT_EQ(router->location(), "/home/bookings");
    auto* tab = screenAs<app::BookingsTab>();
    ASSERT_NE(tab, nullptr);
    // The tab strip must stand on the page that matches the entry's status, index 2 for a
    // cancelled booking, and not on its first page.
    EXPECT_EQ(tab->tabs()->currentIndex(), 2);
    // load() returns the newest entry first, the reverse of the order given to append(), so index
    // 0 is the confirmed booking and index 1 the cancelled one.
    const auto stored = inbox->load(userKey());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_FALSE(stored[0].notification.isRead);  // the confirmed one, untouched
    EXPECT_TRUE(stored[1].notification.isRead);
}

// A long inbox builds tiles for what is in view only; a tile read in place
// stays the same tile, and the arrows reach the oldest entry.
TEST_F(NotificationsTest, ALongInboxBuildsWhatIsInViewAndTheArrowsReachTheEnd) {
    tk::ManualClock clock(fixedNow());
    signIn("9");
    QList<InboxEntry> entries;
    // Entry 79 is added last and heads the screen, while entry 0 ends up in the bottom row, index
    // 79.
    for (int i = 0; i < 80; ++i)
        entries.append(app::NotificationInbox::bookingEntry(
            QStringLiteral("تم تأكيد الحجز %1").arg(i), QStringLiteral("موعدك غداً"),
            QStringLiteral("confirmed")));
    inbox->append(userKey(), entries);
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "list"; }));
    ASSERT_TRUE(waitUntil([&] { return !screen->tiles().isEmpty(); }));
    // The list counts 80 rows but may hold fewer than 40 tiles; building a tile per row would fail
    // here.
    EXPECT_LT(screen->tiles().size(), 40);
    EXPECT_EQ(screen->list()->count(), 80);

    NotificationTile* first = screen->tiles().first();
    const QString firstTitle = first->notification().title;
    ASSERT_FALSE(first->notification().isRead);
    // entries.last() is the newest entry and so the one shown by the first tile.
    ASSERT_TRUE(app::NotificationsNotifier::instance().markRead(entries.last().id));
    // Reads through the pointer taken before the change, so the tile has to be updated in place.
    // Rebuilding it would also lose the keyboard focus of a user standing on it.
    ASSERT_TRUE(waitUntil([&] { return first->notification().isRead; }));
    EXPECT_EQ(screen->tiles().first(), first);
    EXPECT_EQ(first->notification().title, firstTitle);

    first->setFocus(Qt::TabFocusReason);
    // From row 0 it takes 79 presses to reach row 79 if each moves one row. The limit of 120
    // leaves some slack and ends the loop if the focus gets stuck. The focused widget is looked up
    // anew for every press, because the focus moves from tile to tile.
    for (int i = 0; i < 120 && screen->list()->indexOf(QApplication::focusWidget()) < 79; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    auto* last = qobject_cast<NotificationTile*>(QApplication::focusWidget());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(screen->list()->indexOf(last), 79);
    // The bottom row shows the entry that was added first.
    EXPECT_EQ(last->notification().title, entries.first().notification.title);
    // Checked again after the whole way down: tiles that scrolled out of view must not pile up.
    EXPECT_LT(screen->tiles().size(), 40);
}

TEST_F(NotificationsTest, EachUserSeesTheirOwnInbox) {
    signIn("9");
    // Kept because userKey() changes with the user; the entries below belong to user 9 whoever is
    // signed in later.
    const QString first = userKey();
    inbox->append(first, sampleEntries());
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 3; }));

    signOut();
    EXPECT_TRUE(userKey().isEmpty());
    // The screen stays open through the whole test, so it has to follow each change of user
    // without being opened again.
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "empty"; }));

    signIn("10", "Omar Said");
    EXPECT_NE(userKey(), first);
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == "empty"; }));
    inbox->append(userKey(), {app::NotificationInbox::bookingEntry("t", "b", "confirmed")});
    // Written behind the screen's back (as the background check does): it shows.
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 1; }));

    // Switches straight from user 10 to user 9 without signing out. Three rows, not four or one,
    // show that user 9's entries were kept and that user 10's did not mix with them.
    signIn("9");
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 3; }));
}

TEST_F(NotificationsTest, AFutureTimeReadsNow) {
    tk::ManualClock clock(fixedNow());
    signIn("9");
    auto entry = app::NotificationInbox::bookingEntry("t", "b", "confirmed");
    // One hour ahead of the clock, so the plain difference would be minus 60 minutes; the tile
    // must read "now" instead of a negative age.
    entry.notification.createdAt = fixedNow().addSecs(3600);
    inbox->append(userKey(), {entry});
    auto* screen = openInbox();
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 1; }));
    EXPECT_EQ(screen->tiles()[0]->ageText(), QStringLiteral("الآن"));
}

}  // namespace
}  // namespace zarvel::testing
