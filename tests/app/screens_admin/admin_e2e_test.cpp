// An administrator at work against the reference server over HTTPS: confirms
// a pending booking from the bookings tab and adds a banner that then shows in
// the main feed's carousel. Also the screens with the demo data, for looking at.
#include <QFile>

#include "admin_fixture.h"
#include "app/providers/auth_provider.h"
#include "app/screens/admin/admin_booking_row.h"
#include "app/screens/admin/admin_bookings_tab.h"
#include "app/screens/admin/app_admin_screen.h"
#include "app/screens/admin/banner_dialog.h"
#include "app/screens/admin/banner_row.h"
#include "app/screens/admin/banners_tab.h"
#include "app/screens/admin/stats_tab.h"
#include "app/screens/main/main_tab.h"
#include "app/widgets/dashboard_widgets/ad_card.h"
#include "app/widgets/dashboard_widgets/ads_carousel.h"

#include "reference_server.h"
#include "shots.h"
#include "toolkit/core/activity.h"
#include "toolkit/platform/keychain_secure_store.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/floating_button.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/controls/text_field.h"

using namespace zarvel::testing;
using namespace zarvel::app;

namespace {

// The reference server for the suite, signed in as its administrator, the
// token in the keyring.
class AdminEndToEnd : public ReferenceScreenFixture {
protected:
    // Runs once for the suite, so the tests share one server and one session. What a test changes,
    // such as a confirmed booking or an added banner, is still there for the next, and no test may
    // count on untouched data. The server has to be up before the sign-in.
    static void SetUpTestSuite() {
        startReference(keyringStore());
        signInAs(ReferenceServer::adminAccount());
    }

    AppAdminScreen* openAdmin(QSize size = kPhoneWindow) {
        return openAs<AppAdminScreen>("/app-admin", size);
    }
    // Switches to the tab and waits until its page exists and has finished loading. Null means
    // that the page at this index is not a Tab, so callers check the result before using it.
    template <class Tab>
    Tab* showTab(AppAdminScreen* s, int index) {
        s->tabs()->setCurrentIndex(index);
        Tab* tab = nullptr;
        waitUntil(
            [&] {
                // Looked up anew in each round, so a page that appears some time after the switch
                // is still found.
                tab = qobject_cast<Tab*>(s->tab(index));
                return tab && !tab->isLoading();
            },
            20000);
        layOut();
        return tab;
    }
    // Waits until the pictures have loaded, then saves the window.
    void shot(const QString& name) {
        waitForLoads();
        saveShot(router.get(), name);
    }
};

TEST_F(AdminEndToEnd, ConfirmingAPendingBookingShowsItConfirmedAfterTheReload) {
    auto* s = openAdmin();
    ASSERT_NE(s, nullptr);
    auto* tab = showTab<AdminBookingsTab>(s, 2);
    ASSERT_NE(tab, nullptr);
    AdminBookingRow* pending = nullptr;
    for (auto* row : tab->rows())
        if (row->booking().status == "pending") {
            pending = row;
            break;
        }
    ASSERT_NE(pending, nullptr) << "the demo data has a pending booking";
    // The id is copied before the click, because the reload may replace the rows; from then on the
    // booking is found by id and the old row pointer is left alone.
    const QString id = pending->booking().id;
    click(pending->actionButtons().at(0));  // "تأكيد"
    ASSERT_TRUE(waitUntil(
        [&] {
            // Rows are judged once neither the action nor the reload is running, so a status seen
            // halfway doesn't count. If the id is missing from the list, the wait goes on until it
            // runs out.
            if (tab->isLoading() || !tab->busyId().isEmpty()) return false;
            for (auto* row : tab->rows())
                if (row->booking().id == id) return row->statusText() == "مؤكد";
            return false;
        },
        20000));
}

TEST_F(AdminEndToEnd, ABannerAddedInTheDialogShowsInTheFeedCarousel) {
    auto* s = openAdmin();
    ASSERT_NE(s, nullptr);
    auto* tab = showTab<BannersTab>(s, 1);
    ASSERT_NE(tab, nullptr);
    // Counted first, so the check for one more row holds whatever number of banners the server
    // starts with.
    const int before = static_cast<int>(tab->rows().size());
    click(tab->addButton());
    auto* dialog = router->findChild<BannerDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The time in milliseconds makes the title unique, so a match in the carousel can't be a
    // banner from the demo data or another run.
    const QString title = QStringLiteral("عرض الصيف %1").arg(QDateTime::currentMSecsSinceEpoch());
    dialog->titleField()->setText(title);
    dialog->subtitleField()->setText("خصم على الإيجار الأول");
    dialog->setKind("station");
    dialog->valueField()->setText("1");
    click(dialog->addButton());
    ASSERT_TRUE(
        waitUntil([&] { return !tab->isLoading() && tab->rows().size() == before + 1; }, 20000));
    EXPECT_EQ(tab->rows().last()->item().title, title);
    // The test never sets this in the dialog, so it shows that a new banner starts out active.
    EXPECT_TRUE(tab->rows().last()->item().active);

    // The feed reads its banners afresh when it is shown again.
    router->go("/home/main");
    auto* feed = router->findChild<MainTab*>();
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(waitUntil(
        [&] {
            // Searches all the cards, so the test doesn't depend on where the carousel puts the
            // new banner.
            for (int i = 0; i < feed->carousel()->pageCount(); ++i)
                if (feed->carousel()->card(i)->banner().title == title) return true;
            return false;
        },
        20000));
}

// Every page and tab with the demo data, at a wide and a narrow size, when
// ZARVEL_SHOT_DIR names a folder.
TEST_F(AdminEndToEnd, Screenshots) {
    // Reported as skipped and not as passed, so a run without pictures can be told from one that
    // made them.
    if (qEnvironmentVariable("ZARVEL_SHOT_DIR").isEmpty()) GTEST_SKIP() << "no ZARVEL_SHOT_DIR";
    for (const QSize size : {kDesktopWindow, kPhoneWindow}) {
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        for (const char* path : {"/admin/dashboard", "/admin/live", "/admin/ai", "/admin/contracts",
                                 "/admin/settings"}) {
            open(path, size);
            // The leading slash is dropped and the others become dashes, so no subfolder is
            // needed: "/admin/live" is saved as "admin-live" followed by the size.
            shot(QString(path).mid(1).replace('/', '-') + suffix);
        }
        auto* s = openAdmin(size);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(showTab<StatsTab>(s, 0), nullptr);
        shot("app-admin-stats" + suffix);
        ASSERT_NE(showTab<BannersTab>(s, 1), nullptr);
        shot("app-admin-banners" + suffix);
        ASSERT_NE(showTab<AdminBookingsTab>(s, 2), nullptr);
        shot("app-admin-bookings" + suffix);
        // The bookings tab was shown last, so the banners tab is brought back to stand behind the
        // dialog in the picture.
        auto* banners = showTab<BannersTab>(s, 1);
        ASSERT_NE(banners, nullptr);
        BannerDialog* dialog = banners->_addDialog();
        dialog->setKind("url");
        shot("app-admin-banner-dialog" + suffix);
        // Closed without adding, so the pass for the next size starts from the same banners.
        dialog->reject();
    }
}

}  // namespace
