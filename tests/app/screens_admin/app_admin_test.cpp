// The app administration screen against a loopback backend with fixed
// replies: its tabs, the statistics, the bookings with their actions and the
// banners with their dialog.
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include "admin_fixture.h"
#include "app/screens/admin/admin_booking_row.h"
#include "app/screens/admin/admin_bookings_tab.h"
#include "app/screens/admin/app_admin_screen.h"
#include "app/screens/admin/banner_dialog.h"
#include "app/screens/admin/banner_row.h"
#include "app/screens/admin/banners_tab.h"
#include "app/screens/admin/stats_tab.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "shots.h"
#include "shown_texts.h"
#include "toolkit/core/activity.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/drop_down.h"
#include "toolkit/ui/controls/floating_button.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/text/reading_order.h"

using namespace zarvel::testing;
using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// The eight figures are nearly all distinct from their neighbours, so a swapped pair shows up in
// the order check.
const char* kStats = R"({"data": {"stations": 4, "properties_available": 12,
    "properties_total": 30, "bookings_pending": 2, "bookings_confirmed": 5, "bookings_today": 1,
    "devices": 7, "ads_active": 3}})";

// Between them the six bookings cover the four known statuses, an unknown one and a missing one.
// Booking 9 carries the reference R-17, so a title built from the id instead of the reference
// would be noticed, and the three without a property title need that fallback.
const char* kBookings = R"({"data": [
    {"id": 7, "reference": "R-7", "status": "pending", "date": "2025-03-01", "time": "10:00",
     "visitor_name": "منى", "visitor_phone": "0100", "property_title": "محل 4"},
    {"id": 8, "reference": "R-8", "status": "confirmed", "date": "2025-03-02", "time": "11:00"},
    {"id": 9, "reference": "R-17", "status": "archived", "date": "2025-03-03", "time": "12:00",
     "visitor_phone": "0111"},
    {"id": 10, "reference": "R-10", "date": "2025-03-04", "time": "13:00"},
    {"id": 11, "reference": "R-11", "status": "completed", "property_title": "كشك"},
    {"id": 12, "reference": "R-12", "status": "cancelled", "property_title": "مكتب"}]})";

// The picture is encoded in memory, so the tests need no image file. The buffer writes straight
// into the byte array, which therefore has to be declared before it and outlive it.
QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives the three tabs a working reply by default, so a test sets up only the path it is about.
// Registering a path again replaces its reply, which the tests use both before opening the screen
// and in the middle of a run.
class AppAdminTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        server.on("GET", "/api/v1/admin/app-stats", Reply{200, kStats});
        server.on("GET", "/api/v1/admin/app-bookings", Reply{200, R"({"data": []})"});
        server.on("GET", "/api/v1/admin/app-banners", Reply{200, R"({"data": []})"});
    }

    // The first tab requests its figures as soon as the screen opens, so a test that needs another
    // statistics reply has to register it before this call.
    AppAdminScreen* openAdmin(QSize size = {420, 860}) {
        open("/app-admin", size);
        auto* s = screenAs<AppAdminScreen>();
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Clicks the strip, picks up the tab built for that index, waits for its load and lays the
    // window out so that clicks and visibility checks see final positions. It uses EXPECT because
    // googletest's ASSERT macros need a void function; callers assert on the returned pointer
    // instead, which is null when the tab is of another class.
    template <class Tab>
    Tab* showTab(AppAdminScreen* s, int index) {
        click(s->tabs()->tab(index));
        auto* tab = qobject_cast<Tab*>(s->tab(index));
        EXPECT_NE(tab, nullptr);
        if (tab) {
            // This wait relies on the tab being in its loading state by the time the click
            // returns; otherwise it would end before the reply was in.
            EXPECT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
        }
        layOut();
        return tab;
    }
    // Works like showTab but without a click, since the statistics tab is already the current one
    // when the screen opens.
    StatsTab* statsTab(AppAdminScreen* s) {
        auto* tab = qobject_cast<StatsTab*>(s->tab(0));
        EXPECT_NE(tab, nullptr);
        if (tab) {
            EXPECT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
        }
        layOut();
        return tab;
    }
    // Counts from the start of the test, first load included, so one reload after opening a tab
    // makes 2.
    int gets(const char* path) const { return server.count("GET", path); }
};

// ---- tabs ------------------------------------------------------------------

TEST_F(AppAdminTest, TabsAreBuiltWhenShownAndDiscardedWhenLeft) {
    auto* s = openAdmin();
    EXPECT_EQ(s->titleBar()->title(), "لوحة التطبيق");
    EXPECT_EQ(s->tabs()->label(0), "الإحصائيات");
    EXPECT_EQ(s->tabs()->label(1), "الإعلانات");
    EXPECT_EQ(s->tabs()->label(2), "الحجوزات");
    ASSERT_NE(statsTab(s), nullptr);
    EXPECT_EQ(gets("/api/v1/admin/app-stats"), 1);

    // Straight to the third tab: the second is passed without being built.
    showTab<AdminBookingsTab>(s, 2);
    EXPECT_EQ(s->pager()->currentIndex(), 2);
    // A null tab stands for both cases: the first tab was discarded on leaving, the second was
    // never built. The zero banner requests below tell them apart, as a built tab would have asked
    // for its list.
    EXPECT_EQ(s->tab(0), nullptr);
    EXPECT_EQ(s->tab(1), nullptr);
    EXPECT_EQ(gets("/api/v1/admin/app-banners"), 0);
    EXPECT_EQ(gets("/api/v1/admin/app-bookings"), 1);

    // A swipe (here the arrow key) moves the strip too; back on the first tab it
    // loads afresh.
    s->pager()->setFocus();
    QTest::keyClick(s->pager(), Qt::Key_Right);  // right to left: towards the first
    // The strip follows within the key press, while building the new tab and discarding the old
    // one are waited for.
    EXPECT_EQ(s->tabs()->currentIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BannersTab*>(s->tab(1)) != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return s->tab(2) == nullptr; }));
    click(s->tabs()->tab(0));
    ASSERT_NE(statsTab(s), nullptr);
    // A second request proves that the tab was built anew and not brought back with its old
    // figures.
    EXPECT_EQ(gets("/api/v1/admin/app-stats"), 2);

    // Back closes the screen.
    router->push("/app-admin");
    // The push gives the router an entry to return to. Both entries have the same location, so
    // "/app-admin" is expected before and after going back.
    ASSERT_TRUE(router->canGoBack());
    click(screenAs<AppAdminScreen>()->titleBar()->backButton());
    EXPECT_EQ(router->location(), "/app-admin");
}

TEST_F(AppAdminTest, ALateReplyToADiscardedTabIsDropped) {
    // The handler blocks on the gate while the test goes on, which holds the reply back until
    // gate.open() is called.
    server.on("GET", "/api/v1/admin/app-stats", [this](const Recorded&) {
        gate.wait();
        return Reply{200, kStats};
    });
    auto* s = openAdmin();
    // The request must have reached the server before the tab is left, or there would be no late
    // reply to test.
    ASSERT_TRUE(waitUntil([&] { return gets("/api/v1/admin/app-stats") == 1; }));
    showTab<AdminBookingsTab>(s, 2);
    // deleteLater() takes effect only when its event is handled. Handling it here makes sure the
    // old tab is really destroyed before the gate lets the reply out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gate.open();
    // The reply arrives for nobody; the screen goes on.
    ASSERT_TRUE(waitUntil([] { return tk::Activity::instance().pending() == 0; }));
    EXPECT_EQ(s->tab(0), nullptr);
    EXPECT_NE(s->tab(2), nullptr);
}

// ---- statistics ------------------------------------------------------------

TEST_F(AppAdminTest, StatsShowEightFiguresInOrder) {
    auto* s = openAdmin({1280, 720});
    auto* tab = statsTab(s);
    ASSERT_NE(tab, nullptr);
    // The order comes from StatsTab::figures() and not from the parsed object, whose keys
    // nlohmann::json sorts: there "ads_active" would come first, while its 3 is expected last.
    EXPECT_EQ(tab->shownValues(), QStringList({"4", "12", "30", "2", "5", "1", "7", "3"}));
    QStringList captions;
    for (const auto& f : StatsTab::figures()) captions << f.caption;
    EXPECT_EQ(captions,
              QStringList({"المحطات", "وحدات متاحة", "إجمالي الوحدات", "حجوزات معلقة",
                           "حجوزات مؤكدة", "حجوزات اليوم", "أجهزة متصلة", "إعلانات نشطة"}));
    saveShot(router.get(), "app-admin-stats-1280");
}

TEST_F(AppAdminTest, StatsReplyShapes) {
    // Missing figures are shown as dashes, one for each of the eight places, so the grid keeps its
    // shape.
    const QStringList dashes(8, "—");
    const struct {
        Reply reply;
        QStringList values;  // empty: the error text shows
    } cases[] = {
        {Reply{200, R"({"success": true})"}, dashes},
        {Reply{200, R"({"data": null})"}, dashes},
        {Reply{200, R"({"data": {"stations": 2.5, "devices": "12"}})"},
         {"2.5", "—", "—", "—", "—", "—", "12", "—"}},
        {Reply{200, R"({"data": [1, 2]})"}, {}},
        {Reply{200, R"({"data": "x"})"}, {}},
        {Reply{200, "not json", "text/plain"}, {}},
        {Reply{500, R"({"message": "خطأ"})"}, {}},
    };
    // A tab loads when it is built, so each case registers its reply first and then opens a fresh
    // screen. In the third case the figures land in places one and seven and the other six stay
    // dashes.
    for (const auto& c : cases) {
        server.on("GET", "/api/v1/admin/app-stats", c.reply);
        auto* tab = statsTab(openAdmin());
        ASSERT_NE(tab, nullptr);
        if (c.values.isEmpty()) {
            // The text is the tab's own for a wrong shape, a body that is not JSON and a server
            // error alike; the message in the 500 reply is not shown.
            EXPECT_EQ(tab->errorText(), QString("تعذر تحميل الإحصائيات")) << c.reply.body;
            EXPECT_TRUE(tab->retryButton()->isVisibleTo(tab)) << c.reply.body;
            EXPECT_TRUE(tab->shownValues().isEmpty());
        } else {
            EXPECT_EQ(tab->shownValues(), c.values) << c.reply.body;
        }
    }
}

TEST_F(AppAdminTest, StatsRetryAndPullLoadAgain) {
    server.on("GET", "/api/v1/admin/app-stats", Reply{500, "{}"});
    auto* s = openAdmin();
    auto* tab = statsTab(s);
    ASSERT_NE(tab, nullptr);
    // The error has to be on screen first, so that its disappearance after the click is due to the
    // retry.
    ASSERT_TRUE(tab->errorText().has_value());
    saveShot(router.get(), "app-admin-stats-error-420");

    server.on("GET", "/api/v1/admin/app-stats", Reply{200, kStats});
    click(tab->retryButton());
    // Both conditions are needed: the end of loading alone would also hold if the second attempt
    // had failed.
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && !tab->errorText(); }));
    EXPECT_EQ(tab->shownValues().size(), 8);

    // A pull shows only the ring while the load runs, then the grid again.
    server.on("GET", "/api/v1/admin/app-stats", [this](const Recorded&) {
        gate.wait();
        return Reply{200, R"({"data": {"stations": 9}})"};
    });
    tab->pull()->refresh();
    // The load starts inside refresh(), so the state can be checked at once. The closed gate keeps
    // it from finishing before the old figures are seen to be gone.
    EXPECT_TRUE(tab->isLoading());
    EXPECT_TRUE(tab->shownValues().isEmpty());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
    EXPECT_EQ(tab->shownValues().first(), "9");
    // Three requests in all: the failed first load, the retry and the pull.
    EXPECT_EQ(gets("/api/v1/admin/app-stats"), 3);
}

// ---- bookings --------------------------------------------------------------

TEST_F(AppAdminTest, BookingRowsShowTitleLinesStatusAndActions) {
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, kBookings});
    auto* s = openAdmin({1280, 720});
    auto* tab = showTab<AdminBookingsTab>(s, 2);
    ASSERT_NE(tab, nullptr);
    // rows() returns the rows currently built, not the bookings loaded. Six are few enough to be
    // all built at this window size, so indexes match the reply.
    const auto rows = tab->rows();
    ASSERT_EQ(rows.size(), 6);
    // The visitor flag is true for the first and third booking, which have a name with a phone and
    // a phone alone; one of the two is enough for the line.
    const struct {
        const char* title;
        const char* status;
        QColor color;
        QStringList buttons;
        bool visitor;
    } expected[] = {
        {"محل 4", "معلق", AppTheme::warning, {"تأكيد", "إلغاء"}, true},
        {"حجز R-8", "مؤكد", AppTheme::success, {"إنهاء", "إلغاء"}, false},
        {"حجز R-17", "archived", AppTheme::textMuted, {}, true},
        {"حجز R-10", "-", AppTheme::textMuted, {}, false},
        {"كشك", "منتهي", AppTheme::textMuted, {}, false},
        {"مكتب", "ملغي", AppTheme::danger, {}, false},
    };
    for (int i = 0; i < rows.size(); ++i) {
        AdminBookingRow* row = rows[i];
        EXPECT_EQ(AdminBookingRow::titleOf(row->booking()), expected[i].title);
        EXPECT_EQ(row->findChild<PlateLabel*>("status")->text(), expected[i].status);
        EXPECT_EQ(row->statusColor(), expected[i].color) << i;
        // Only visible buttons are collected, because a row can hold action buttons that are
        // hidden, as it does while busy.
        QStringList buttons;
        for (auto* b : row->actionButtons())
            if (b->isVisibleTo(row)) buttons << b->text();
        EXPECT_EQ(buttons, expected[i].buttons) << i;
        EXPECT_EQ(row->hasVisitorLine(), expected[i].visitor) << i;
    }
    // These are title, details and visitor, in that order. The status is a PlateLabel and does not
    // turn up in this list.
    QStringList lines;
    for (auto* text : rows[0]->findChildren<CardText*>()) lines << text->text();
    EXPECT_EQ(lines, QStringList({"محل 4", "2025-03-01 • 10:00   |   مرجع: R-7", "منى • 0100"}));
    saveShot(router.get(), "app-admin-bookings-1280");
}

TEST_F(AppAdminTest, AnActionMarksOnlyItsRowAndReloadsOnSuccess) {
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, kBookings});
    // Holding the reply keeps the row busy long enough for the checks and the picture below.
    server.on("POST", "/api/v1/bookings/7/confirm", [this](const Recorded&) {
        gate.wait();
        return Reply{200, R"({"success": true})"};
    });
    auto* tab = showTab<AdminBookingsTab>(openAdmin(), 2);
    ASSERT_NE(tab, nullptr);
    click(tab->rows()[0]->actionButtons()[0]);
    // The booking's id is marked before the click returns, without waiting for the request to
    // reach the server.
    EXPECT_EQ(tab->busyId(), "7");
    ASSERT_TRUE(waitUntil([&] { return server.count("POST", "/api/v1/bookings/7/confirm") == 1; }));
    EXPECT_TRUE(tab->rows()[0]->isBusy());
    // The buttons still exist while the row is busy; they are hidden, which is why visibility is
    // tested and not their number.
    EXPECT_FALSE(tab->rows()[0]->actionButtons()[0]->isVisibleTo(tab->rows()[0]));
    // The other actionable row keeps its buttons.
    EXPECT_FALSE(tab->rows()[1]->isBusy());
    EXPECT_TRUE(tab->rows()[1]->actionButtons()[0]->isVisibleTo(tab->rows()[1]));
    saveShot(router.get(), "app-admin-bookings-busy-420");
    // The action is named by the path alone, and the body is an empty object.
    EXPECT_EQ(requestBodies("POST", "/api/v1/bookings/7/confirm"), std::vector<std::string>{"{}"});

    gate.open();
    // Success triggers a second load of the list. Its count is awaited before isLoading(), since
    // the tab may not have begun reloading when the gate opens.
    ASSERT_TRUE(waitUntil([&] { return gets("/api/v1/admin/app-bookings") == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
    EXPECT_EQ(tab->busyId(), "");
    // The fixed reply still says "pending" for booking 7, so the same buttons come back after the
    // reload.
    EXPECT_TRUE(tab->rows()[0]->actionButtons()[0]->isVisibleTo(tab->rows()[0]));
    EXPECT_EQ(tk::MessageBar::currentText(tab), "");
}

TEST_F(AppAdminTest, AFailedActionShowsTheMessageAndBringsTheButtonsBack) {
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, kBookings});
    server.on("POST", "/api/v1/bookings/8/cancel", Reply{403, R"({"message": "ممنوع"})"});
    auto* tab = showTab<AdminBookingsTab>(openAdmin(), 2);
    ASSERT_NE(tab, nullptr);
    // Row 1 is booking 8, which is confirmed; its actions are complete and cancel, so index 1 is
    // cancel.
    click(tab->rows()[1]->actionButtons()[1]);
    ASSERT_TRUE(waitUntil([&] { return tab->busyId().isEmpty(); }));
    // The bar shows the tab's fixed text, not the "message" of the reply.
    EXPECT_EQ(tk::MessageBar::currentText(tab), "تعذر تنفيذ العملية");
    EXPECT_FALSE(tab->rows()[1]->isBusy());
    EXPECT_TRUE(tab->rows()[1]->actionButtons()[1]->isVisibleTo(tab->rows()[1]));
    // A refused action changes nothing on the server, so the list is not requested again: the
    // count stays at the first load.
    EXPECT_EQ(gets("/api/v1/admin/app-bookings"), 1);
    saveShot(router.get(), "app-admin-bookings-failed-420");
}

TEST_F(AppAdminTest, BookingLoadFailuresAreSilentAndTheEmptyListStillPulls) {
    server.on("GET", "/api/v1/admin/app-bookings", Reply{500, "{}"});
    auto* tab = showTab<AdminBookingsTab>(openAdmin(), 2);
    ASSERT_NE(tab, nullptr);
    // A failed first load looks the same as an empty list, with no message.
    EXPECT_TRUE(tab->isEmptyShown());
    EXPECT_EQ(tk::MessageBar::currentText(tab), "");
    saveShot(router.get(), "app-admin-bookings-empty-420");

    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, kBookings});
    // The pull has to work in the empty state, because it is the way to load again after a failure
    // there.
    tab->pull()->refresh();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->rows().size() == 6; }));

    // One malformed booking fails the whole load: the rows stay as they were.
    server.on("GET", "/api/v1/admin/app-bookings",
              Reply{200, R"({"data": [{"id": 1, "status": "pending"}, {"id": 2, "date": 5}]})"});
    tab->pull()->refresh();
    // The third request follows the failed load and the good pull. Both conditions are checked so
    // that the wait cannot end on the state before this pull.
    ASSERT_TRUE(
        waitUntil([&] { return gets("/api/v1/admin/app-bookings") == 3 && !tab->isLoading(); }));
    EXPECT_EQ(tab->rows().size(), 6);
}

// Many bookings: rows only for what is in view; a booking whose status changed
// keeps its row with the new actions; Tab reaches the last booking's action; a
// busy booking shows its ring again when it scrolls back into view; a reader
// reaches every booking.
TEST_F(AppAdminTest, ALongBookingListBuildsWhatIsInViewAndKeepsBusyByBooking) {
    // Bookings whose number divides by three are completed and have no actions, the others are
    // pending, and the first takes the given status. So 2 and 200, both with remainder 2, can be
    // confirmed, as the steps below need.
    const auto reply = [](const char* firstStatus) {
        json data = json::array();
        for (int i = 1; i <= 200; ++i)
            data.push_back(
                {{"id", i},
                 {"reference", "R-" + std::to_string(i)},
                 {"status", i == 1 ? firstStatus : (i % 3 == 0 ? "completed" : "pending")},
                 {"date", "2025-03-01"},
                 {"time", "10:00"},
                 {"visitor_name", i % 2 ? "منى" : ""},
                 {"property_title", "محل " + std::to_string(i)}});
        return json{{"data", data}}.dump();
    };
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, reply("pending")});
    server.on("POST", "/api/v1/bookings/2/confirm", [this](const Recorded&) {
        gate.wait();
        return Reply{200, R"({"success": true})"};
    });
    auto* s = openAdmin();
    auto* tab = showTab<AdminBookingsTab>(s, 2);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->list()->count(), 200);
    ASSERT_FALSE(tab->rows().isEmpty());
    // All 200 records are known to the list, but widgets exist only around the visible part; 30 is
    // an upper bound for that, not an exact number.
    EXPECT_LT(tab->rows().size(), 30);

    // Confirmed elsewhere: the same row, its status and its new actions.
    AdminBookingRow* first = tab->rows().first();
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, reply("confirmed")});
    tab->pull()->refresh();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->list()->count() == 200; }));
    // The same pointer means the row widget was kept and given the new record. Replacing it would
    // lose, for example, the keyboard focus inside it.
    ASSERT_EQ(tab->rows().first(), first);
    EXPECT_EQ(first->statusText(), "مؤكد");
    ASSERT_EQ(first->actionButtons().size(), 2);
    // The object name is the action's key, so this check does not depend on the translated label.
    EXPECT_EQ(first->actionButtons()[0]->objectName(), "complete");

    // The second booking busy, scrolled far away and back.
    AdminBookingRow* second = tab->rows()[1];
    click(second->actionButtons()[0]);
    ASSERT_TRUE(waitUntil([&] { return server.count("POST", "/api/v1/bookings/2/confirm") == 1; }));
    EXPECT_TRUE(second->isBusy());
    tab->list()->verticalScrollBar()->setValue(tab->list()->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // No widget stands for booking 2 any more, so its busy mark cannot live in a row; the tab
    // keeps it by booking id.
    EXPECT_EQ(tab->list()->rowAt(1), nullptr);
    // Rows showing other bookings must not take over the ring, even if they are built while one is
    // busy.
    for (AdminBookingRow* row : tab->rows())
        EXPECT_FALSE(row->isBusy()) << row->booking().id.toStdString();
    tab->list()->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    // The row is looked up again, since the earlier pointer may refer to a widget destroyed while
    // it was out of view.
    auto* again = qobject_cast<AdminBookingRow*>(tab->list()->rowAt(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->booking().id, "2");
    EXPECT_TRUE(again->isBusy());
    EXPECT_FALSE(tab->rows().first()->isBusy());
    gate.open();
    // The action ends with a reload; waiting for it keeps rows from changing during the walk with
    // Tab.
    ASSERT_TRUE(waitUntil([&] { return tab->busyId().isEmpty() && !tab->isLoading(); }));

    // Tab from the first action to the last booking's.
    layOut();
    // QApplication::focusWidget() is null unless one of the application's windows is active, so
    // this comes before the focus is set.
    tab->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab->window()));
    tab->rows().first()->actionButtons()[0]->setFocus(Qt::TabFocusReason);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Climbs from the focused widget to the row around it and returns that row's place in the
    // list, or -1 when the focus is outside the rows.
    auto indexOfFocus = [&] {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* row = qobject_cast<AdminBookingRow*>(w)) return tab->list()->indexOf(row);
        return -1;
    };
    // 134 of the 200 bookings have two actions, which makes 268 stops, so 600 presses are plenty.
    // The bound ends the loop if the focus leaves the list. Rows further down get built as the
    // focus moves towards them.
    for (int i = 0; i < 600 && indexOfFocus() < 199; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(indexOfFocus(), 199);
    auto* button = qobject_cast<tk::Button*>(QApplication::focusWidget());
    ASSERT_NE(button, nullptr);
    // Index 199 is booking 200, which is pending, so its first action is to confirm.
    EXPECT_EQ(button->objectName(), "confirm");
    EXPECT_LT(tab->rows().size(), 30);

    // The reader is answered by the list's viewport, which reports all 200 bookings, including
    // those without a widget.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tab->list()->viewport());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 200);
    // Children count from zero, so child 100 is booking 101, pending because 101 leaves 2 when
    // divided by three. Direction marks are invisible and would make equal-looking texts differ.
    EXPECT_EQ(tk::text::withoutDirectionMarks(list->child(100)->text(QAccessible::Name)),
              QStringLiteral("محل 101، معلق"));
}

// ---- banners ---------------------------------------------------------------

class BannersTest : public AppAdminTest {
protected:
    void SetUp() override {
        AppAdminTest::SetUp();
        server.on("GET", "/media/b.png", Reply{200, pngBytes().toStdString(), "image/png"});
        // The three banners differ in picture and state: one has a picture, one has none and one
        // points to a path with no registered reply. The 1 and the "true" under "active" must both
        // read as off.
        server.on("GET", "/api/v1/admin/app-banners", Reply{200, R"({"data": [
            {"id": 1, "title": "افتتاح محطة", "image_url": "/media/b.png",
             "target_type": "station", "target_value": 12, "active": true},
            {"id": 2, "title": "بدون صورة", "target_type": "none", "active": 1},
            {"id": 3, "title": "صورة مفقودة", "image_url": "/media/missing.png",
             "target_type": "url", "target_value": "", "active": "true"}]})"});
        // Banner 1 can be changed, deleting banner 2 is refused and a new banner is accepted;
        // tests that need other outcomes register their own.
        server.on("PUT", "/api/v1/admin/app-banners/1", Reply{200, "{}"});
        server.on("DELETE", "/api/v1/admin/app-banners/2", Reply{500, "{}"});
        server.on("POST", "/api/v1/admin/app-banners", Reply{201, "{}"});
    }
    BannersTab* bannersTab(QSize size = {420, 860}) {
        return showTab<BannersTab>(openAdmin(size), 1);
    }
};

// Many banners: rows only for what is in view; a banner switched on elsewhere
// keeps its row; Tab reaches the last banner's delete button; a reader reaches
// every banner.
TEST_F(BannersTest, ALongBannerListBuildsWhatIsInViewAndUpdatesRowsInPlace) {
    // The argument affects banner 1 alone; the others are on for even numbers, so the two replies
    // differ in a single record.
    const auto reply = [](bool firstActive) {
        json data = json::array();
        for (int i = 1; i <= 150; ++i)
            data.push_back({{"id", i},
                            {"title", "إعلان " + std::to_string(i)},
                            {"target_type", "station"},
                            {"target_value", i},
                            {"active", i == 1 ? firstActive : i % 2 == 0}});
        return json{{"data", data}}.dump();
    };
    server.on("GET", "/api/v1/admin/app-banners", Reply{200, reply(false)});
    auto* tab = bannersTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->list()->count(), 150);
    ASSERT_FALSE(tab->rows().isEmpty());
    EXPECT_LT(tab->rows().size(), 30);

    BannerRow* first = tab->rows().first();
    EXPECT_FALSE(first->activeSwitch()->isChecked());
    server.on("GET", "/api/v1/admin/app-banners", Reply{200, reply(true)});
    tab->pull()->refresh();
    // The count is 150 before and after, so the wait looks at the changed record itself to know
    // that the new reply has been taken in.
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && tab->items().first().active; }));
    ASSERT_EQ(tab->rows().first(), first);
    EXPECT_TRUE(first->activeSwitch()->isChecked());

    layOut();
    tab->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab->window()));
    first->activeSwitch()->setFocus(Qt::TabFocusReason);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The last row is built only once the focus gets near it, so it is looked up on each call and
    // is null until then.
    auto lastDelete = [&]() -> QWidget* {
        auto* row = static_cast<BannerRow*>(tab->list()->rowAt(149));
        return row ? row->deleteButton() : nullptr;
    };
    // A switch and a delete button in each of 150 rows come to 300 stops, within the bound of 400.
    for (int i = 0; i < 400 && QApplication::focusWidget() != lastDelete(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // This has to come before the comparison below, where two null pointers would count as equal.
    ASSERT_NE(lastDelete(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), lastDelete());
    EXPECT_LT(tab->rows().size(), 30);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tab->list()->viewport());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 150);
    // Child 120 is banner 121. The reader hears the title alone, without a status as in the
    // bookings.
    EXPECT_EQ(tk::text::withoutDirectionMarks(list->child(120)->text(QAccessible::Name)),
              QStringLiteral("إعلان 121"));
}

// A refresh that brings a shorter list while rows far down are built: the rows
// are handed the new records, and scrolling, the reader and a tap read those,
// never the list they replaced (the sanitizers catch a read of a freed record).
template <class Tab>
void shortenUnderShownRows(Tab* tab, const std::function<void()>& shorten,
                           const QStringList& names) {
    tk::VirtualList* list = tab->list();
    QScrollBar* bar = list->verticalScrollBar();
    // Halfway down 150 records the built rows lie well past an end of two or three, so the refresh
    // takes away the records they show.
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    ASSERT_GT(list->indexOf(tab->rows().first()), names.size()) << "rows past the new end";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list->viewport());
    ASSERT_NE(reader, nullptr);
    ASSERT_GT(reader->childCount(), names.size());
    reader->child(reader->childCount() - 1)->text(QAccessible::Name);  // a placeholder made

    // The callback changes only the server's reply; the refresh that follows brings it into the
    // tab.
    shorten();
    tab->pull()->refresh();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading() && list->count() == names.size(); }));
    // The maximum is read here, after the refresh, and so belongs to the short list. Going to the
    // end, the start and the end again makes the list look up its rows anew.
    for (int value : {bar->maximum(), 0, bar->maximum()}) {
        bar->setValue(value);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(tab->rows().size(), names.size());
    // The interface obtained before the refresh is used on purpose: a reader holds on to it, so it
    // must report the new count and names.
    ASSERT_EQ(reader->childCount(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(tk::text::withoutDirectionMarks(reader->child(i)->text(QAccessible::Name)),
                  names[i]);
}

TEST_F(BannersTest, AShorterListReplacesTheRecordsUnderShownRows) {
    // These banners are all on, so the switch clicked further down has to send false.
    const auto banners = [](int count) {
        json data = json::array();
        for (int i = 1; i <= count; ++i)
            data.push_back({{"id", i}, {"title", "إعلان " + std::to_string(i)}, {"active", true}});
        return json{{"data", data}}.dump();
    };
    const auto bookings = [](int count) {
        json data = json::array();
        for (int i = 1; i <= count; ++i)
            data.push_back({{"id", i},
                            {"reference", "R-" + std::to_string(i)},
                            {"status", "pending"},
                            {"property_title", "محل " + std::to_string(i)}});
        return json{{"data", data}}.dump();
    };
    server.on("GET", "/api/v1/admin/app-banners", Reply{200, banners(150)});
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, bookings(150)});
    auto* s = openAdmin();

    auto* bannersTab = showTab<BannersTab>(s, 1);
    ASSERT_NE(bannersTab, nullptr);
    shortenUnderShownRows(bannersTab,
                          [&] {
                              server.on("GET", "/api/v1/admin/app-banners", Reply{200, banners(2)});
                          },
                          {"إعلان 1", "إعلان 2"});
    // The second banner's switch sends for that banner.
    server.on("PUT", "/api/v1/admin/app-banners/2", Reply{422, "{}"});
    // Row 1 must have been handed the new second record: a stale one would send the request to
    // another banner's path.
    click(bannersTab->rows()[1]->activeSwitch());
    ASSERT_TRUE(waitUntil([&] { return server.count("PUT", "/api/v1/admin/app-banners/2") == 1; }));
    EXPECT_EQ(requestBodies("PUT", "/api/v1/admin/app-banners/2"),
              std::vector<std::string>{R"({"active":false})"});
    // The refused change is allowed to finish before the tab is left, so that it does not run into
    // the bookings part.
    ASSERT_TRUE(waitUntil([] { return tk::Activity::instance().pending() == 0; }));

    auto* bookingsTab = showTab<AdminBookingsTab>(s, 2);
    ASSERT_NE(bookingsTab, nullptr);
    shortenUnderShownRows(
        bookingsTab,
        [&] {
            server.on("GET", "/api/v1/admin/app-bookings", Reply{200, bookings(3)});
        },
        {"محل 1، معلق", "محل 2، معلق", "محل 3، معلق"});
}

TEST_F(BannersTest, RowsShowThumbnailTargetAndStoredState) {
    auto* tab = bannersTab({1280, 720});
    ASSERT_NE(tab, nullptr);
    const auto rows = tab->rows();
    ASSERT_EQ(rows.size(), 3);
    // The direction marks are removed because the target line mixes Arabic with a number.
    QStringList lines;
    for (auto* text : rows[0]->findChildren<CardText*>())
        lines << tk::text::withoutDirectionMarks(text->text());
    EXPECT_EQ(lines, QStringList({"افتتاح محطة", "محطة: 12"}));
    // The target line is the last text of a row. For the third banner the empty value leaves the
    // bare type label.
    EXPECT_EQ(rows[1]->findChildren<CardText*>().last()->text(), "بدون رابط");
    EXPECT_EQ(rows[2]->findChildren<CardText*>().last()->text(), "رابط خارجي");
    EXPECT_TRUE(rows[0]->activeSwitch()->isChecked());
    EXPECT_FALSE(rows[1]->activeSwitch()->isChecked());  // 1 is not true
    EXPECT_FALSE(rows[2]->activeSwitch()->isChecked());  // nor is "true"

    // A site-relative picture loads from under the site root; a missing one
    // shows the image outline; no picture at all shows the megaphone.
    ASSERT_NE(rows[0]->thumbnail(), nullptr);
    EXPECT_EQ(rows[0]->thumbnail()->url().toString(), server.root() + "media/b.png");
    EXPECT_EQ(rows[1]->thumbnail(), nullptr);
    // Pictures load in the background, so both outcomes are awaited: the first has a registered
    // reply and the third has none.
    EXPECT_TRUE(waitUntil([&] {
        return rows[0]->thumbnail()->state() == tk::NetworkImage::State::loaded &&
               rows[2]->thumbnail()->state() == tk::NetworkImage::State::failed;
    }));
    EXPECT_TRUE(tab->addButton()->isVisible());
    saveShot(router.get(), "app-admin-banners-1280");
}

TEST_F(BannersTest, ToggleSendsTheNewValueAndWaitsForTheReload) {
    // The held reply leaves time to see that the switch has not moved by itself.
    server.on("PUT", "/api/v1/admin/app-banners/1", [this](const Recorded&) {
        gate.wait();
        return Reply{200, "{}"};
    });
    auto* tab = bannersTab();
    ASSERT_NE(tab, nullptr);
    tk::Switch* toggle = tab->rows()[0]->activeSwitch();
    click(toggle);
    // The switch keeps the stored value until the reload.
    EXPECT_TRUE(toggle->isChecked());
    ASSERT_TRUE(waitUntil([&] { return server.count("PUT", "/api/v1/admin/app-banners/1") == 1; }));
    EXPECT_EQ(requestBodies("PUT", "/api/v1/admin/app-banners/1"),
              std::vector<std::string>{R"({"active":false})"});
    gate.open();
    // The accepted change leads to a second load, and that load is what brings the switch its new
    // state.
    ASSERT_TRUE(waitUntil([&] { return gets("/api/v1/admin/app-banners") == 2; }));

    // A refused change is silent and reloads nothing.
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
    server.on("PUT", "/api/v1/admin/app-banners/2", Reply{422, R"({"message": "x"})"});
    // Banner 2 stores 1, which reads as off, so the request asks for true. The space key takes the
    // same path as a click.
    QTest::keyClick(tab->rows()[1]->activeSwitch(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return server.count("PUT", "/api/v1/admin/app-banners/2") == 1; }));
    EXPECT_EQ(requestBodies("PUT", "/api/v1/admin/app-banners/2"),
              std::vector<std::string>{R"({"active":true})"});
    // Waiting until nothing is pending gives an unwanted reload the time to show up; checking the
    // count right away would prove little.
    ASSERT_TRUE(waitUntil([] { return tk::Activity::instance().pending() == 0; }));
    EXPECT_EQ(gets("/api/v1/admin/app-banners"), 2);
    EXPECT_FALSE(tab->rows()[1]->activeSwitch()->isChecked());
    EXPECT_EQ(tk::MessageBar::currentText(tab), "");
}

TEST_F(BannersTest, DeleteAsksNothingAndStaysSilentWhenRefused) {
    server.on("DELETE", "/api/v1/admin/app-banners/1", Reply{200, "{}"});
    auto* tab = bannersTab();
    ASSERT_NE(tab, nullptr);
    // Row 1 is banner 2, whose deletion the fixture refuses with a 500.
    click(tab->rows()[1]->deleteButton());
    EXPECT_EQ(router->findChild<tk::ModalDialog*>(), nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return server.count("DELETE", "/api/v1/admin/app-banners/2") == 1; }));
    ASSERT_TRUE(waitUntil([] { return tk::Activity::instance().pending() == 0; }));
    EXPECT_EQ(gets("/api/v1/admin/app-banners"), 1);
    EXPECT_EQ(tk::MessageBar::currentText(tab), "");
    EXPECT_EQ(tab->rows().size(), 3);

    // The accepted deletion reloads the list, which makes the count 2; the refused one before it
    // had left it at 1.
    click(tab->rows()[0]->deleteButton());
    ASSERT_TRUE(waitUntil([&] { return gets("/api/v1/admin/app-banners") == 2; }));
}

TEST_F(BannersTest, EmptyListHasNoPullAndTheButtonHidesWhileLoading) {
    server.on("GET", "/api/v1/admin/app-banners", [this](const Recorded&) {
        gate.wait();
        return Reply{200, R"({"data": []})"};
    });
    auto* s = openAdmin();
    // showTab is not used here, because it would wait for a load that the closed gate keeps from
    // ending.
    click(s->tabs()->tab(1));
    auto* tab = qobject_cast<BannersTab*>(s->tab(1));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isLoading());
    EXPECT_FALSE(tab->addButton()->isVisibleTo(tab));
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !tab->isLoading(); }));
    EXPECT_TRUE(tab->isEmptyShown());
    // Here the empty state differs from the bookings tab: there is no pull, but the button for
    // adding a banner is back.
    EXPECT_FALSE(tab->pull()->isVisibleTo(tab));
    EXPECT_TRUE(tab->addButton()->isVisibleTo(tab));
    EXPECT_TRUE(showsText(tab, "لا توجد إعلانات — أضف أول إعلان"));
    saveShot(router.get(), "app-admin-banners-empty-420");
}

TEST_F(BannersTest, AnEmptyDialogSendsEmptyTextsWithTheRowCount) {
    auto* tab = bannersTab();
    ASSERT_NE(tab, nullptr);
    click(tab->addButton());
    auto* dialog = router->findChild<BannerDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->kind(), "none");
    EXPECT_FALSE(dialog->valueField()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->titleField()->label(), "العنوان *");
    EXPECT_EQ(dialog->subtitleField()->label(), "وصف مختصر");
    EXPECT_EQ(dialog->imageField()->label(), "رابط الصورة");
    EXPECT_EQ(dialog->imageField()->hint(), "https://... أو /media/...");
    saveShot(router.get(), "app-admin-banner-dialog-420");
    click(dialog->addButton());
    // The dialog sends even with all its fields empty. The sort_order of 3 is the number of
    // banners in the list, which puts the new one after them.
    ASSERT_TRUE(waitUntil([&] { return server.count("POST", "/api/v1/admin/app-banners") == 1; }));
    EXPECT_EQ(requestBodies("POST", "/api/v1/admin/app-banners").front(),
              R"({"title":"","subtitle":"","image_url":"","target_type":"none",)"
              R"("target_value":"","sort_order":3,"active":true})");
    ASSERT_TRUE(waitUntil([&] { return gets("/api/v1/admin/app-banners") == 2; }));
}

TEST_F(BannersTest, AValueTypedForAUrlIsSentAfterSwitchingBackToNone) {
    auto* tab = bannersTab({1280, 720});
    ASSERT_NE(tab, nullptr);
    BannerDialog* dialog = tab->_addDialog();
    dialog->titleField()->setText("  عرض الصيف ");
    dialog->setKind("url");
    ASSERT_TRUE(dialog->valueField()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->valueField()->label(), "الرابط الكامل");
    dialog->valueField()->setText(" example.com/offer ");
    saveShot(router.get(), "app-admin-banner-dialog-url-1280");
    // One field serves all kinds and changes only its label, so the text typed for the address
    // stays in it.
    dialog->setKind("station");
    EXPECT_EQ(dialog->valueField()->label(), "المعرّف (ID)");
    dialog->setKind("none");
    EXPECT_FALSE(dialog->valueField()->isVisibleTo(dialog));
    click(dialog->addButton());
    ASSERT_TRUE(waitUntil([&] { return server.count("POST", "/api/v1/admin/app-banners") == 1; }));
    // Hiding the field does not clear it: the type is "none", yet target_value still holds the
    // typed text. Title and value arrive without their outer spaces.
    EXPECT_EQ(requestBodies("POST", "/api/v1/admin/app-banners").front(),
              R"({"title":"عرض الصيف","subtitle":"","image_url":"","target_type":"none",)"
              R"("target_value":"example.com/offer","sort_order":3,"active":true})");
}

TEST_F(BannersTest, TheDialogClosesWithoutSendingOnCancelEscapeOrAnOutsideTap) {
    auto* tab = bannersTab();
    ASSERT_NE(tab, nullptr);
    for (int way = 0; way < 3; ++way) {
        // QPointer turns null when the dialog is destroyed, so it can be checked after closing,
        // where a plain pointer would dangle.
        QPointer<BannerDialog> dialog = tab->_addDialog();
        dialog->titleField()->setText("x");
        if (way == 0) click(dialog->cancelButton());
        if (way == 1) QTest::keyClick(dialog->titleField()->editor(), Qt::Key_Escape);
        // The dialog widget reaches beyond its visible panel, so a click near its corner counts as
        // a tap outside.
        if (way == 2) QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(dialog && dialog->isOpen()) << way;
        // Closing may leave the deletion to a posted event, so that event is handled before
        // checking that the dialog is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << way;
    }
    // Escape is used up by the dialog and does not also take the screen back.
    EXPECT_EQ(router->location(), "/app-admin");
    // A request that was wrongly started would still be under way here, so it is given time to be
    // counted.
    ASSERT_TRUE(waitUntil([] { return tk::Activity::instance().pending() == 0; }));
    EXPECT_EQ(server.count("POST", "/api/v1/admin/app-banners"), 0);
}

TEST_F(BannersTest, TheDialogKeepsTheKeyboardInside) {
    auto* tab = bannersTab();
    ASSERT_NE(tab, nullptr);
    BannerDialog* dialog = tab->_addDialog();
    // With this kind the value field is visible and belongs in the tab order; with "none" it would
    // be missing from the chain.
    dialog->setKind("news");
    QList<QWidget*> expected{dialog->titleField()->editor(),
                             dialog->subtitleField()->editor(),
                             dialog->imageField()->editor(),
                             dialog->kindBox(),
                             dialog->valueField()->editor(),
                             dialog->cancelButton(),
                             dialog->addButton()};
    // The chain starts and ends within the dialog: after the add button no control of the screen
    // behind it follows.
    EXPECT_EQ(tabChain(dialog->titleField()->editor()), expected);
    EXPECT_EQ(unnamedControls(dialog), QStringList());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), "إعلان جديد");
    // The drop-down changes with the arrow keys like any combo box.
    dialog->kindBox()->setFocus();
    QTest::keyClick(dialog->kindBox(), Qt::Key_Down);
    // "url" is the entry after "news" in BannerDialog::kinds(), so one press down selects it.
    EXPECT_EQ(dialog->kind(), "url");
    // With the list of the drop-down closed, Escape goes past the box and closes the dialog.
    QTest::keyClick(dialog->kindBox(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(AppAdminTest, EveryControlIsNamedOnEveryTab) {
    server.on("GET", "/api/v1/admin/app-bookings", Reply{200, kBookings});
    server.on("GET", "/api/v1/admin/app-banners",
              Reply{200, R"({"data": [{"id": 1, "title": "أ", "active": true}]})"});
    auto* s = openAdmin();
    ASSERT_NE(statsTab(s), nullptr);
    // The check is repeated on each tab, because a tab's controls exist only while it is shown.
    EXPECT_EQ(unnamedControls(router.get()), QStringList());
    ASSERT_NE(showTab<BannersTab>(s, 1), nullptr);
    EXPECT_EQ(unnamedControls(router.get()), QStringList());
    auto* bookings = showTab<AdminBookingsTab>(s, 2);
    ASSERT_NE(bookings, nullptr);
    EXPECT_EQ(unnamedControls(router.get()), QStringList());

    // Reading order: back, the tabs, then the rows' buttons top to bottom, each
    // row's from its start edge.
    QList<QWidget*> chain = tabChain(s->titleBar()->backButton());
    QList<QWidget*> buttons;
    for (auto* row : bookings->rows())
        for (auto* b : row->actionButtons()) buttons << b;
    // Filtering keeps the order of the chain, so comparing with the rows' buttons proves both that
    // none is missing and that they come in reading order.
    QList<QWidget*> seen;
    for (QWidget* w : chain)
        if (buttons.contains(w)) seen << w;
    EXPECT_EQ(seen, buttons);
    // The layout runs from right to left, so the first action of a row lies further right and has
    // the larger x.
    EXPECT_GT(buttons[0]->mapToGlobal(QPoint()).x(), buttons[1]->mapToGlobal(QPoint()).x());
    EXPECT_LT(chain.indexOf(s->tabs()->tab(0)), chain.indexOf(buttons[0]));
}

}  // namespace
