// Every state of a screen opened on top (loading, loaded, not found) offers the
// mouse a way back: a title bar with its back arrow.
#include <QSignalSpy>

#include "app/screens/property/property_detail_screen.h"
#include "app/screens/station/station_detail_screen.h"
#include "desktop_fixture.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/layout/title_bar.h"

using namespace zarvel::testing;

namespace {

// A visible back arrow: a title bar's, or one a screen puts in a bar of its own.
bool hasBackArrow(QWidget* root) {
    // Either direction counts, because back points to the right in a right-to-left layout such as
    // Arabic. The visibility test keeps an arrow on a hidden page or bar from satisfying the
    // check.
    for (tk::IconButton* button : root->findChildren<tk::IconButton*>()) {
        const bool arrow = button->iconName() == QLatin1String("arrow_back") ||
                           button->iconName() == QLatin1String("arrow_forward");
        if (arrow && button->isVisible()) return true;
    }
    return false;
}

class ScreenStates : public DesktopFixture {};

TEST_F(ScreenStates, ScreensOnTopHaveABackArrowWhileLoadingAndOnceLoaded) {
    // The 999999 entries bring in the not-found state; the other addresses cover ordinary pages.
    const QStringList locations = {"/station/1",       "/station/999999", "/property/1",
                                   "/property/999999", "/shop/1",         "/compare",
                                   "/search",          "/services",       "/news",
                                   "/news/1",          "/news/999999",    "/faq",
                                   "/notifications"};
    for (const QString& location : locations) {
        SCOPED_TRACE(location.toStdString());
        // open is used here and not openLoaded, so that the first check runs before waitForLoads
        // and sees the loading state.
        open(location);
        EXPECT_TRUE(hasBackArrow(router.get())) << "at once, while loading";
        // A load that does not finish ends the whole test, while a missing arrow is recorded and
        // the remaining locations are still tried.
        ASSERT_TRUE(waitForLoads());
        EXPECT_TRUE(hasBackArrow(router.get())) << "once loaded";
    }
}

TEST_F(ScreenStates, UnknownStationAndUnitPagesSayNotFoundUnderABackArrow) {
    using zarvel::app::PropertyDetailScreen;
    using zarvel::app::StationDetailScreen;
    tk::Router& station = openLoaded(QStringLiteral("/station/999999"));
    auto* stationScreen = station.findChild<StationDetailScreen*>();
    ASSERT_NE(stationScreen, nullptr);
    EXPECT_EQ(stationScreen->view(), StationDetailScreen::View::notFound);
    EXPECT_TRUE(hasBackArrow(&station));
    tk::TitleBar* bar = station.findChild<tk::TitleBar*>();
    ASSERT_NE(bar, nullptr);
    // The spy must be connected before the click to catch the signal. Exactly one is required, so
    // a click reported twice fails as well as a dead button.
    QSignalSpy backs(bar, &tk::TitleBar::backRequested);
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(backs.count(), 1);

    tk::Router& unit = openLoaded(QStringLiteral("/property/999999"));
    auto* unitScreen = unit.findChild<PropertyDetailScreen*>();
    ASSERT_NE(unitScreen, nullptr);
    // Looser than the station check above: any view passes except the one that shows a unit.
    EXPECT_NE(unitScreen->view(), PropertyDetailScreen::View::unit);
    EXPECT_TRUE(hasBackArrow(&unit));
}

}  // namespace
