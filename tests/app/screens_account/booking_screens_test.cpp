// The visit booking form, its pickers and the bookings tab on the offscreen platform.
#include <QAccessible>
#include <QLabel>

#include "account_fixture.h"
#include "app/screens/book_visit/book_visit_screen.h"
#include "app/screens/book_visit/picker_tile.h"
#include "app/screens/bookings/bookings_page.h"
#include "app/screens/bookings/bookings_tab.h"
#include "app/widgets/login_prompt.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/dialogs/date_picker_dialog.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/text/reading_order.h"

using namespace zarvel::testing;
using namespace zarvel::app;
using json = nlohmann::json;

namespace {

// Gives the yyyy-MM-dd form used in the sent body, so an expectation for a date known only at run
// time can be built: 5 March 2025 becomes 2025-03-05.
QString isoDate(QDate date) {
    return date.toString(Qt::ISODate);
}

// ---- request body --------------------------------------------------------

TEST(BookingBody, DatesTimesAndNotes) {
    // Month and day both have one digit, so the padding in the body (03-05) and its absence in the
    // label (5/3) can be told apart.
    const QDate day(2025, 3, 5);
    struct Case {
        QTime time;
        QString notes;
        nlohmann::ordered_json expected;  // keys in the order they are sent
    };
    // Midnight is a real time and is sent as 00:00. Notes of nothing but white space leave the key
    // out altogether, while other notes lose their outer white space and keep the line break
    // inside. Hours and minutes are padded, so 9:07 becomes 09:07.
    const std::vector<Case> cases{
        {QTime(10, 0), "", {{"property_id", "7"}, {"date", "2025-03-05"}, {"time", "10:00"}}},
        {QTime(0, 0),
         " \n\t \n",
         {{"property_id", "7"}, {"date", "2025-03-05"}, {"time", "00:00"}}},
        {QTime(9, 7),
         "  first\nsecond \n",
         {{"property_id", "7"},
          {"date", "2025-03-05"},
          {"time", "09:07"},
          {"notes", "first\nsecond"}}},
        {QTime(21, 5),
         "x",
         {{"property_id", "7"}, {"date", "2025-03-05"}, {"time", "21:05"}, {"notes", "x"}}},
    };
    // ordered_json keeps its keys in insertion order and compares that order too, so a body with
    // the right fields in another sequence fails here. Plain json sorts its keys and would let it
    // pass.
    for (const auto& c : cases)
        EXPECT_EQ(BookVisitScreen::requestBody("7", day, c.time, c.notes), c.expected);
    // The year goes out as it stands, without padding to four digits, unlike the month and day.
    EXPECT_EQ(BookVisitScreen::requestBody("A12", QDate(987, 12, 31), QTime(23, 59), "")["date"],
              "987-12-31");
    EXPECT_EQ(BookVisitScreen::dateLabel(day), "5/3/2025");
    EXPECT_EQ(BookVisitScreen::dateLabel(QDate(2026, 11, 20)), "20/11/2026");
}

// ---- form ----------------------------------------------------------------

TEST_F(ScreenTest, UntouchedFormBooksTomorrowAtTenWithoutNotes) {
    server.on("POST", "/api/v1/bookings", Reply{201, R"({"data": {"id": 1}})"});
    // Taken as 24 hours from now, before the form opens. Both the tile and the sent date are held
    // against this one value, so the test doesn't work the day out twice.
    const QDate tomorrow = QDateTime::currentDateTime().addSecs(24 * 3600).date();
    auto* screen = openAs<BookVisitScreen>("/book-visit/A12");
    EXPECT_EQ(screen->propertyId(), "A12");
    auto* title = screen->findChild<QLabel*>("unitTitle");
    ASSERT_NE(title, nullptr);
    // Direction marks are invisible characters; left in, they would make two texts that look the
    // same compare unequal.
    EXPECT_EQ(tk::text::withoutDirectionMarks(title->text()), "متجر #A12");
    EXPECT_EQ(screen->dateTile()->value(), BookVisitScreen::dateLabel(tomorrow));
    EXPECT_EQ(screen->timeTile()->value(), BookVisitScreen::timeLabel(QTime(10, 0)));

    click(screen->confirmButton());
    // Read straight after the click, with no wait between, so the second press below falls while
    // the first request is still under way.
    EXPECT_TRUE(screen->confirmButton()->isBusy());
    click(screen->confirmButton());  // a second press while sending does nothing
    ASSERT_TRUE(waitUntil([&] { return screen->isBooked(); }));
    const auto sent = bodies("POST", "/api/v1/bookings");
    // Two presses and one request: this count is what proves that the second press was ignored.
    ASSERT_EQ(sent.size(), 1u);
    // The whole object is compared, so a notes key, even an empty one, would fail the test.
    EXPECT_EQ(sent[0], (json{{"property_id", "A12"},
                             {"date", isoDate(tomorrow).toStdString()},
                             {"time", "10:00"}}));

    auto* show = screen->findChild<QAbstractButton*>("showBookings");
    ASSERT_TRUE(show && show->isVisible());
    EXPECT_FALSE(screen->confirmButton()->isVisible());
    // Centred under the texts, also on a window wider than the button may grow.
    router->resize(1280, 720);
    // The new size may reach the page some events later, so the width is checked before the
    // position; otherwise the button could be measured in the old layout. The middle of 1280 is
    // 640, and two pixels are allowed for rounding.
    EXPECT_TRUE(waitUntil([&] {
        return screen->width() == 1280 &&
               std::abs(show->mapTo(screen, show->rect().center()).x() - 640) <= 2;
    })) << show->mapTo(screen, show->rect().center()).x();
    click(show);
    EXPECT_TRUE(waitUntil([&] { return router->location() == "/home/bookings"; }));
}

TEST_F(ScreenTest, TheSummaryShowsTheUnitBeingBooked) {
    server.on("GET", "/api/v1/public/properties/31",
              Reply{200, R"({"data": {"id": 31, "title": "مخزن الطريق الدائري", "type": "warehouse",
                  "price": 3000000, "price_unit": "EGP/year", "area": 800,
                  "station": {"name": "محطة العبور"}}})"});
    server.on("GET", "/api/v1/public/properties/32",
              Reply{200, R"({"data": {"id": 32, "title": "", "type": "kiosk", "price": 7500.4,
                  "price_unit": "EGP/month", "station": {"name": "محطة المعادي"}}})"});
    server.on("GET", "/api/v1/public/properties/33", Reply{404, ""});
    // Unit 31 has every part: area and station joined by a dash, and a price with grouped
    // thousands. Unit 32 has an empty title, so its type and id stand in; it has no area, so the
    // dash goes as well, and 7500.4 is shown as 7,500.
    const struct {
        const char* id;
        BookVisitScreen::Summary expected;  // without direction marks
    } cases[] = {
        {"31", {"مخزن الطريق الدائري", "800 م² - محطة العبور", "3,000,000 ج.م / سنوياً"}},
        {"32", {"كشك #32", "محطة المعادي", "7,500 ج.م / شهرياً"}},
        // A unit the backend does not know: the form's fixed lines.
        {"33", {"متجر #33", "120 م² - محطة الرئيسية", "50,000 ج.م / شهرياً"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* screen = openAs<BookVisitScreen>(QStringLiteral("/book-visit/") + c.id);
        ASSERT_NE(screen, nullptr);
        // The lines for 31 and 32 come from the property reply, so the summary is read after the
        // loads have ended.
        ASSERT_TRUE(waitForLoads());
        const BookVisitScreen::Summary shown = screen->shownSummary();
        using tk::text::withoutDirectionMarks;
        EXPECT_EQ(withoutDirectionMarks(shown.title), c.expected.title);
        EXPECT_EQ(withoutDirectionMarks(shown.place), c.expected.place);
        EXPECT_EQ(withoutDirectionMarks(shown.price), c.expected.price);
    }
}

TEST_F(ScreenTest, FailuresKeepTheFormAndShowAMessage) {
    struct Case {
        Reply reply;
        QString message;
    };
    const std::vector<Case> cases{
        {Reply{422, R"({"message": "الموعد غير متاح"})"}, "الموعد غير متاح"},
        // No message from the server: the client's own text for the status.
        {Reply{500, "{}"}, "خطأ في الخادم"},
    };
    for (const auto& c : cases) {
        // The second round relies on this reply taking the place of the one set in the first.
        server.on("POST", "/api/v1/bookings", c.reply);
        auto* screen = openAs<BookVisitScreen>("/book-visit/7");
        // Neither value is the form's default: the time starts at 10:00 and the notes empty. A
        // form that reset itself after a failure would therefore show it, and the outer spaces
        // show that the trimming for the body doesn't reach the field.
        screen->setSelectedTime(QTime(0, 0));
        type(screen->notesField(), " keep me ");
        click(screen->confirmButton());
        // Waits for the sending to end, not for isBooked(), which stays false after a failure.
        ASSERT_TRUE(waitUntil([&] { return !screen->isSubmitting(); }));
        EXPECT_FALSE(screen->isBooked());
        EXPECT_EQ(tk::MessageBar::currentText(screen), c.message);
        EXPECT_EQ(screen->notesField()->text(), " keep me ");
        EXPECT_EQ(screen->selectedTime(), QTime(0, 0));
        EXPECT_TRUE(screen->confirmButton()->isEnabled());
    }
}

TEST_F(ScreenTest, ClosingWhileSendingIgnoresTheOutcome) {
    server.on("POST", "/api/v1/bookings", Reply{422, R"({"message": "late"})"});
    server.hold("POST", "/api/v1/bookings");
    // The home page is opened first and the form pushed on top of it, so that back() has a page to
    // return to.
    openAs<QWidget>("/home/main");
    router->push("/book-visit/7");
    auto* screen = qobject_cast<BookVisitScreen*>(router->currentPage());
    ASSERT_NE(screen, nullptr);
    click(screen->confirmButton());
    // The page is left while its request is unanswered. The screen pointer is not used after this,
    // since the page may be gone.
    router->back();
    // The request must have reached the server before the release, so that the reply surely comes
    // after the form was left.
    ASSERT_TRUE(waitUntil([&] { return server.held() == 1; }));
    server.release();
    ASSERT_TRUE(waitForLoads()) << "the late reply has arrived";
    EXPECT_EQ(router->location(), "/home/main");
    // Asked of the router because the form is no longer shown: the text "late" must not turn up
    // over the home page either.
    EXPECT_EQ(tk::MessageBar::currentText(router.get()), "");
}

// ---- pickers -------------------------------------------------------------

TEST_F(ScreenTest, DatePickerOffersTodayToThirtyDaysAhead) {
    auto* screen = openAs<BookVisitScreen>("/book-visit/7");
    auto* picker = screen->openDatePicker();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(picker->selectedDate(), screen->selectedDate());
    // selectDate() tells whether the day was accepted. Both ends count, so day 0 and day 30 are
    // accepted while day -1 and day 31 are refused.
    EXPECT_FALSE(picker->selectDate(today.addDays(-1)));
    EXPECT_FALSE(picker->selectDate(today.addDays(31)));
    EXPECT_TRUE(picker->selectDate(today));
    EXPECT_TRUE(picker->selectDate(today.addDays(30)));
    saveShot(picker, "date-picker");
    click(picker->confirmButton());
    // The last accepted day, today plus 30, is the one that confirming carries over to the form.
    ASSERT_TRUE(waitUntil([&] { return screen->selectedDate() == today.addDays(30); }));
    EXPECT_EQ(screen->dateTile()->value(), BookVisitScreen::dateLabel(today.addDays(30)));
}

TEST_F(ScreenTest, PickersDismissedWithEscapeChangeNothing) {
    auto* screen = openAs<BookVisitScreen>("/book-visit/7");
    const QDate before = screen->selectedDate();
    QTest::keyClick(screen->dateTile(), Qt::Key_Return);  // the tiles answer to the keyboard
    // The dialog was opened by a key press, which hands back no pointer, so it is looked up among
    // the screen's children.
    auto* datePicker = screen->findChild<tk::DatePickerDialog*>();
    ASSERT_NE(datePicker, nullptr);
    // Today differs from the form's default of tomorrow; had the same day been picked, a choice
    // that leaked through Escape would go unnoticed.
    datePicker->selectDate(QDate::currentDate());
    QTest::keyClick(datePicker, Qt::Key_Escape);
    flushEvents();
    EXPECT_EQ(screen->selectedDate(), before);

    auto* timePicker = screen->openTimePicker();
    EXPECT_EQ(timePicker->selectedTime(), QTime(10, 0));
    timePicker->setTime(QTime(21, 5));
    saveShot(timePicker, "time-picker");
    QTest::keyClick(timePicker, Qt::Key_Escape);
    flushEvents();
    // The picker stood at 21:05 when it was dismissed, so 10:00 here means that its choice was
    // dropped.
    EXPECT_EQ(screen->selectedTime(), QTime(10, 0));

    timePicker = screen->openTimePicker();
    timePicker->setTime(QTime(0, 0));
    click(timePicker->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return screen->selectedTime() == QTime(0, 0); }));
    // The first check ties the tile to the dialog's own formatter, which alone would pass whatever
    // that returned. The second pins the text: midnight reads as 12:00, not 00:00 as in the sent
    // body.
    EXPECT_EQ(screen->timeTile()->value(), tk::TimePickerDialog::format(QTime(0, 0), QLocale()));
    EXPECT_TRUE(screen->timeTile()->value().startsWith("12:00"))
        << screen->timeTile()->value().toStdString();
}

// ---- bookings tab --------------------------------------------------------

constexpr const char* kMixed = R"({"data": [
    {"property_id": 12, "date": "", "time": "", "status": "completed"},
    {"property_id": 3, "property_name": "محل الواحة", "date": "2025-03-05", "time": "10:00", "status": "pending"},
    {"property_id": 4, "property": {"name": "كشك المحطة"}, "visit_date": "2025-03-06", "visit_time": "11:30",
     "status": "confirmed"},
    {"property_id": 5, "property_name": "مكتب", "date": "2025-03-07", "time": "09:00", "status": "cancelled"},
    {"property_id": 6, "property_name": "مطعم", "date": "2025-03-08", "time": "12:00", "status": "CONFIRMED"}
]})";

// The three texts a reader sees in a row. The defaulted comparison lets whole pages be compared as
// vectors, order included.
struct RowView {
    QString title, line, chip;
    bool operator==(const RowView&) const = default;
};

// Reads the row widgets that exist, and a long page builds them just for what is in view, so this
// suits lists short enough to be shown whole.
std::vector<RowView> rowsOf(BookingsPage* page) {
    std::vector<RowView> out;
    for (auto* row : page->rows())
        out.push_back({tk::text::withoutDirectionMarks(row->title()), row->appointment(),
                       BookingRow::statusLabel(row->status())});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RowView; elsewhere a failure would print raw bytes in place of the texts.
void PrintTo(const RowView& r, std::ostream* os) {
    *os << r.title.toStdString() << " | " << r.line.toStdString() << " | " << r.chip.toStdString();
}

TEST_F(ScreenTest, BookingsArePagedByStatusInListOrder) {
    server.on("GET", "/api/v1/bookings", Reply{200, kMixed});
    signIn();
    auto* tab = openAs<BookingsTab>("/home/bookings");
    ASSERT_TRUE(waitUntil([&] { return tab->bodyState() == "pages"; }));
    saveShot(router.get(), "bookings-mixed");
    // Status matching is case-sensitive: "CONFIRMED" is not taken as confirmed and falls back to
    // pending, so booking 6 lands here behind booking 3.
    EXPECT_EQ(rowsOf(tab->page(0)),
              (std::vector<RowView>{{"محل الواحة", "2025-03-05 • 10:00", "قيد الانتظار"},
                                    {"مطعم", "2025-03-08 • 12:00", "قيد الانتظار"}}));
    // Booking 4 carries its name inside "property" and uses visit_date and visit_time; it must
    // read like one with the flat keys.
    EXPECT_EQ(rowsOf(tab->page(1)),
              (std::vector<RowView>{{"كشك المحطة", "2025-03-06 • 11:30", "مؤكد"}}));
    // Completed and cancelled bookings share the last page in the order of the list. Booking 12
    // has no name, so its id stands in, and with date and time empty just the separator is left.
    EXPECT_EQ(rowsOf(tab->page(2)), (std::vector<RowView>{{"عقار #12", " • ", "منتهي"},
                                                          {"مكتب", "2025-03-07 • 09:00", "ملغي"}}));

    // Strip and pager are checked both ways: a click on tab 2 moves the pager, then moving the
    // pager to 1 moves the strip.
    EXPECT_EQ(tab->pager()->currentIndex(), 0);
    click(tab->tabs()->tab(2));
    ASSERT_TRUE(waitUntil([&] { return tab->pager()->currentIndex() == 2; }));
    tab->pager()->setCurrentIndex(1);
    flushEvents();
    EXPECT_EQ(tab->tabs()->currentIndex(), 1) << "the strip follows the pager";
}

// A long history: rows only for what is in view, a booking whose status
// changed keeps its row, and a reader still reaches every booking.
TEST_F(ScreenTest, ALongPageBuildsWhatIsInViewAndUpdatesRowsInPlace) {
    BookingsPage page;
    page.resize(420, 800);
    page.show();
    QList<Booking> bookings;
    for (int i = 0; i < 300; ++i)
        bookings.append({QString::number(i), QStringLiteral("محل %1").arg(i),
                         QStringLiteral("2025-03-05"), QStringLiteral("10:00"),
                         BookingStatus::pending});
    page.setBookings(bookings);
    QCoreApplication::processEvents();
    ASSERT_FALSE(page.rows().isEmpty());
    // A loose upper bound: far fewer widgets than the 300 bookings, without fixing the height of a
    // row.
    EXPECT_LT(page.rows().size(), 30);
    EXPECT_EQ(page.list()->count(), 300);

    BookingRow* first = page.rows().first();
    bookings[0].status = BookingStatus::confirmed;
    page.setBookings(bookings);
    // Comparing pointers shows that the widget was kept and not rebuilt. The page takes the list
    // as given, so the booking stays first though it is now confirmed.
    EXPECT_EQ(page.rows().first(), first);
    EXPECT_EQ(first->status(), BookingStatus::confirmed);

    // The interface belongs to Qt's own cache and must not be deleted here. It reports 300
    // children although fewer than 30 rows exist, and the last one has a name without having been
    // scrolled to.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page.list()->viewport());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 300);
    EXPECT_EQ(tk::text::withoutDirectionMarks(list->child(299)->text(QAccessible::Name)),
              QStringLiteral("محل 299"));
}

TEST_F(ScreenTest, EmptyPagesAndTheSignedOutPrompt) {
    server.on(
        "GET", "/api/v1/bookings",
        Reply{200,
              R"({"data": [{"property_id": 1, "property_name": "a", "status": "confirmed"}]})"});
    auto* tab = openAs<BookingsTab>("/home/bookings");
    ASSERT_TRUE(waitUntil([&] { return server.count("GET", "/api/v1/bookings") == 1; }))
        << "the list loads also behind the prompt";
    EXPECT_EQ(tab->bodyState(), "prompt");
    saveShot(router.get(), "bookings-signed-out");
    EXPECT_EQ(tab->tabs()->count(), 3);
    auto* prompt = tab->findChild<LoginPrompt*>();
    ASSERT_TRUE(prompt && prompt->isVisible());

    signIn();
    ASSERT_TRUE(waitUntil([&] { return tab->bodyState() == "pages"; }));
    // The single booking is confirmed, so the middle page has a row and the two others show their
    // empty state.
    EXPECT_TRUE(tab->page(0)->isEmptyShown());
    EXPECT_FALSE(tab->page(1)->isEmptyShown());
    EXPECT_TRUE(tab->page(2)->isEmptyShown());

    bool signedOut = false;
    // The callback writes to a local variable, so the test waits for it before going on.
    authProvider().logout(nullptr, [&] { signedOut = true; });
    ASSERT_TRUE(waitUntil([&] { return signedOut; }));
    EXPECT_EQ(tab->bodyState(), "prompt");
    // This pointer was taken before signing in, so the prompt has to be the same widget, hidden
    // and shown again, and not a new one after each sign-out.
    click(prompt->button());
    EXPECT_TRUE(waitUntil([&] { return router->location() == "/auth/login"; }));
}

// Signed in with the backend unreachable: the failure and a retry, not "no
// bookings here"; the retry loads once the backend answers.
TEST_F(ScreenTest, BookingsThatCannotBeLoadedSayWhyAndRetry) {
    // Signing in needs the working backend, so it comes before the service is pointed at the
    // closed port.
    signIn();
    const int port = closedPort();
    ApiService::setInstance(makeApi(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port), 3000));
    auto* tab = openAs<BookingsTab>("/home/bookings");
    ASSERT_TRUE(waitUntil([&] { return tab->bodyState() == "failed"; }));
    EXPECT_EQ(tab->states()->message(), "خطأ في الاتصال بالشبكة");
    EXPECT_TRUE(tab->states()->retryButton()->isVisible());
    EXPECT_EQ(tab->tabs()->count(), 3) << "the tab strip stays";

    LoopbackServer later;
    later.on("GET", "/api/v1/bookings",
             Reply{200, R"({"data": [{"property_id": 8, "status": "pending"}]})"});
    // Started on the very port that refused before, so the service set above reaches it with no
    // change of address.
    later.start(port);
    click(tab->states()->retryButton());
    // Read directly after the click, before the reply can have been handled and the pages shown.
    EXPECT_EQ(tab->bodyState(), "loading") << "a retry shows the ring";
    ASSERT_TRUE(waitUntil([&] { return tab->bodyState() == "pages"; }));
    EXPECT_EQ(tab->page(0)->rows().size(), 1);
    // The token from the sign-in is still sent after the service was exchanged and a load failed.
    EXPECT_EQ(later.requests().back().headers.at("authorization"), "Bearer tok");
}

TEST_F(ScreenTest, PullingAPageReloadsTheBookings) {
    signIn();
    auto* tab = openAs<BookingsTab>("/home/bookings");
    ASSERT_TRUE(waitUntil([&] { return tab->bodyState() == "pages"; }));
    EXPECT_TRUE(tab->page(0)->isEmptyShown());
    server.on("GET", "/api/v1/bookings",
              Reply{200, R"({"data": [{"property_id": 8, "status": "pending"}]})"});
    // Counted from here, so the load made on opening doesn't matter; one pull must add exactly one
    // request.
    const int before = server.count("GET", "/api/v1/bookings");
    // An empty page offers no list to pull; a pull on a list page reloads.
    tab->page(0)->pull()->refresh();
    ASSERT_TRUE(waitUntil([&] { return tab->page(0)->rows().size() == 1; }));
    EXPECT_EQ(server.count("GET", "/api/v1/bookings"), before + 1);
    // The end of the refresh is waited for separately, as the rows may appear before the indicator
    // stops.
    EXPECT_TRUE(waitUntil([&] { return !tab->page(0)->pull()->isRefreshing(); }));
}

}  // namespace
