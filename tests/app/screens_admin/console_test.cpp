// The operations console: its frame and bar, the five pages with their fixed
// contents, switches that spring back, and the keyboard path through each page.
#include <QLabel>

#include "admin_fixture.h"
#include "app/screens/admin/admin_ai_tab.h"
#include "app/screens/admin/admin_contracts_tab.h"
#include "app/screens/admin/admin_dashboard_tab.h"
#include "app/screens/admin/admin_live_tab.h"
#include "app/screens/admin/admin_screen.h"
#include "app/screens/admin/admin_settings_tab.h"
#include "app/screens/admin/console_showcase_page.h"
#include "app/theme/app_theme.h"
#include "shots.h"
#include "toolkit/ui/controls/bottom_navigation_bar.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/text/reading_order.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// Drives the operations console through the app's router and reads back texts, bar state, location
// and focus order. Each test opens a route, takes the page with screen() or screenAs(), and
// compares it with literal expectations. The router's current page is the console frame, while
// screen() returns the tab shown inside it. Clicks and keys are sent to the controls themselves,
// and the router's location then tells whether anything navigated.
class ConsoleTest : public AdminTest {
protected:
    AdminScreen* frame() const { return qobject_cast<AdminScreen*>(router->currentPage()); }
    // Collects whole label texts, so contains() on the list must match a label exactly, not a part
    // of it. isVisibleTo(screen()) skips labels hidden within the page, whether or not the window
    // itself is showing. Direction marks are stripped because the literals in the tests carry
    // none.
    QStringList visibleTexts() const {
        QStringList texts;
        for (auto* label : screen()->findChildren<QLabel*>())
            if (label->isVisibleTo(screen()))
                texts << tk::text::withoutDirectionMarks(label->text());
        return texts;
    }
};

TEST_F(ConsoleTest, EachRouteShowsItsPageInTheFrameAndTheBarFollows) {
    const struct {
        const char* path;
        const char* page;
        const char* title;
    } pages[] = {{"/admin/dashboard", "AdminDashboardTab", "لوحة التحكم"},
                 {"/admin/live", "AdminLiveTab", "المباشر"},
                 {"/admin/ai", "AdminAiTab", "الذكاء الاصطناعي"},
                 {"/admin/contracts", "AdminContractsTab", "العقود"},
                 {"/admin/settings", "AdminSettingsTab", "الإعدادات"}};
    // The loop index doubles as the expected bar index, so the table must stay in bar order:
    // /admin/contracts is row 3 and has to select entry 3.
    for (int i = 0; i < 5; ++i) {
        // Entered directly at each page.
        open(pages[i].path);
        ASSERT_NE(frame(), nullptr) << pages[i].path;
        EXPECT_STREQ(screen()->metaObject()->className(),
                     (std::string("zarvel::app::") + pages[i].page).c_str());
        EXPECT_EQ(screen()->findChild<tk::TitleBar*>()->title(), pages[i].title);
        EXPECT_EQ(frame()->bar()->currentIndex(), i) << pages[i].path;
    }

    // The bar's labels, and a tap replaces the location inside the same frame.
    open("/admin/dashboard");
    // A QPointer turns null when the frame is destroyed, so it can still be tested after the
    // console is left; a raw pointer would dangle there.
    QPointer<AdminScreen> shell = frame();
    QStringList labels;
    for (int i = 0; i < shell->bar()->count(); ++i) labels << shell->bar()->item(i)->text();
    // Bar labels are checked apart from the page titles because they differ: the live page is
    // titled "المباشر" but its entry reads "مباشر".
    EXPECT_EQ(labels, QStringList({"لوحة التحكم", "مباشر", "AI", "العقود", "الإعدادات"}));
    click(shell->bar()->item(4));
    EXPECT_EQ(router->location(), "/admin/settings");
    EXPECT_EQ(frame(), shell.data());
    // No way back means the tap replaced the location; a push would have left the dashboard
    // beneath.
    EXPECT_FALSE(router->canGoBack());
    EXPECT_EQ(shell->bar()->currentIndex(), 4);
    EXPECT_NE(screenAs<AdminSettingsTab>(), nullptr);

    // The current entry again: the same page, unchanged.
    click(shell->bar()->item(4));
    EXPECT_EQ(router->location(), "/admin/settings");
    EXPECT_NE(screenAs<AdminSettingsTab>(), nullptr);
    EXPECT_EQ(shell->bar()->currentIndex(), 4);

    // Leaving the console discards its frame.
    router->go("/home/profile");
    // deleteLater() takes effect when its event is delivered. The test does not return to an event
    // loop here, so the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shell.isNull());
}

TEST_F(ConsoleTest, DashboardShowsItsFixedFiguresAndActivity) {
    open("/admin/dashboard", {1280, 720});
    auto* page = screenAs<AdminDashboardTab>();
    ASSERT_NE(page, nullptr);
    const QStringList texts = visibleTexts();
    for (const char* text :
         {"مرحباً، المدير", "نظرة عامة على أداء المحطة", "إجمالي الإيرادات", "2.5M ج.م",
          "المتاجر النشطة", "48", "الحجوزات الشهر", "156", "الزوار اليوم", "234", "النشاط الأخير",
          "حجز جديد - متجر #12", "منذ 5 دقائق", "دفعة مستلمة - 50,000 ج.م", "منذ 15 دقيقة",
          "طلب صيانة - الموقع B3", "منذ ساعة"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // Figures in order from the start (right) edge; a 1280-wide window has room
    // for all four in one row (two per row at the drawn 420).
    QStringList figures;
    QList<QRect> cells;
    for (auto* card : page->findChild<QWidget*>("figures")->findChildren<tk::Card*>()) {
        figures << card->accessibleName();
        cells << card->geometry();
    }
    EXPECT_EQ(figures, QStringList({"إجمالي الإيرادات: 2.5M ج.م", "المتاجر النشطة: 48",
                                    "الحجوزات الشهر: 156", "الزوار اليوم: 234"}));
    ASSERT_EQ(cells.size(), 4);
    // A larger left edge is further right, so card 0 must lie to the right of card 1. Equal tops
    // of cards 0 and 3 show that the row did not wrap.
    EXPECT_GT(cells[0].left(), cells[1].left());
    EXPECT_GT(cells[2].left(), cells[3].left());
    EXPECT_EQ(cells[0].top(), cells[3].top());
    // The bell does nothing.
    click(page->bellButton());
    EXPECT_EQ(router->location(), "/admin/dashboard");
    saveShot(router.get(), "console-dashboard-1280");
}

TEST_F(ConsoleTest, ShowcasePagesShareOneLayout) {
    const struct {
        const char* path;
        const char* headline;
        const char* line;
        bool action;
    } pages[] = {{"/admin/live", "مراقبة مباشرة", "المراقبة الحية للمحطة والمتاجر", false},
                 {"/admin/ai", "مساعد AI", "تحليل البيانات والتوقعات", false},
                 {"/admin/contracts", "العقود", "إدارة عقود المستأجرين", true}};
    for (const auto& p : pages) {
        open(p.path);
        // The cast to the shared base accepts each of the three tab classes and gives null if a
        // route stops using that layout.
        auto* page = qobject_cast<ConsoleShowcasePage*>(screen());
        ASSERT_NE(page, nullptr) << p.path;
        EXPECT_TRUE(visibleTexts().contains(p.headline)) << p.path;
        EXPECT_TRUE(visibleTexts().contains(p.line)) << p.path;
        EXPECT_EQ(page->actionButton() != nullptr, p.action) << p.path;
        if (page->actionButton()) {
            click(page->actionButton());
            EXPECT_EQ(router->location(), p.path);
        }
    }
}

TEST_F(ConsoleTest, SettingsSwitchesSpringBackAndRowsDoNothing) {
    open("/admin/settings");
    auto* page = screenAs<AdminSettingsTab>();
    ASSERT_NE(page, nullptr);
    const QStringList texts = visibleTexts();
    for (const char* text : {"وضع الصيانة", "إشعارات النظام", "الوضع المظلم", "إدارة المستخدمين",
                             "اللغات", "نسخ احتياطي", "السجل", "حول التطبيق"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // Joined into one string so that the fragment is also caught inside a longer label, which
    // contains() on the list would miss.
    EXPECT_FALSE(texts.join(' ').contains("langues"));

    const QList<bool> fixed{false, true, true};
    ASSERT_EQ(page->switches().size(), 3);
    for (int i = 0; i < 3; ++i) {
        tk::Switch* toggle = page->switches()[i];
        EXPECT_EQ(toggle->isChecked(), fixed[i]);
        click(toggle);
        // A press may flip the switch for a moment, so the state is polled until it is back at its
        // fixed value. The switch is then at rest before Space tries the keyboard path.
        EXPECT_TRUE(waitUntil([&] { return toggle->isChecked() == fixed[i]; }));
        QTest::keyClick(toggle, Qt::Key_Space);
        EXPECT_TRUE(waitUntil([&] { return toggle->isChecked() == fixed[i]; }));
    }
    ASSERT_EQ(page->linkRows().size(), 5);
    // Switch rows and link rows are one height.
    const int rowHeight = page->switches().first()->parentWidget()->height();
    for (tk::Card* row : page->linkRows()) EXPECT_EQ(row->height(), rowHeight);
    for (tk::Card* row : page->linkRows()) {
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        EXPECT_EQ(router->location(), "/admin/settings");
    }
}

TEST_F(ConsoleTest, EveryControlIsNamedAndTabFollowsReadingOrder) {
    for (const char* path :
         {"/admin/dashboard", "/admin/live", "/admin/ai", "/admin/contracts", "/admin/settings"}) {
        open(path);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the controls that lack a name.
        EXPECT_EQ(unnamedControls(router.get()), QStringList()) << path;
    }

    // Settings: the three switches, the five rows, then the bar from its start edge.
    open("/admin/settings", {420, 860});
    auto* page = screenAs<AdminSettingsTab>();
    auto* bar = frame()->bar();
    // The window's first focus goes to the page, not to the bar under it.
    router->activateWindow();
    // focusWidget() is null while no widget of the application has focus, so the checks below need
    // the activation to have finished.
    ASSERT_TRUE(QTest::qWaitForWindowActive(router.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_FALSE(bar->isAncestorOf(QApplication::focusWidget()));
    QList<QWidget*> expected;
    for (auto* s : page->switches()) expected << s;
    for (auto* r : page->linkRows()) expected << r;
    for (int i = 0; i < bar->count(); ++i) expected << bar->item(i);
    QList<QWidget*> chain = tabChain(page->switches().first());
    // The chain can hold other stops, so it is cut down to the expected widgets. What is compared
    // is their relative order, and a missing or misplaced one makes the lists differ.
    chain.removeIf([&](QWidget* w) { return !expected.contains(w); });
    EXPECT_EQ(chain, expected);
    // Right to left: the first entry of the bar sits at the right.
    EXPECT_GT(bar->item(0)->x(), bar->item(1)->x());

    // After moving to another page through the bar, the new page still comes first.
    click(bar->item(3));
    auto* contracts = qobject_cast<ConsoleShowcasePage*>(screen());
    ASSERT_NE(contracts, nullptr);
    chain = tabChain(contracts->actionButton());
    ASSERT_GE(chain.size(), 2);
    // The chain starts at the button itself, so the stop after it must be the bar's first entry.
    EXPECT_EQ(chain[1], bar->item(0));
}

}  // namespace
