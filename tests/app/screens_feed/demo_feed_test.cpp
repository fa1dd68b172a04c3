// The main feed with the reference server's demo data, end to end over HTTPS.
#include "app/screens/main/main_tab.h"
#include "app/widgets/dashboard_widgets/ad_card.h"
#include "app/widgets/dashboard_widgets/ads_carousel.h"

#include "app/screens/main/listing_card.h"
#include "feed_fixture.h"
#include "toolkit/core/activity.h"
#include "toolkit/ui/paint/network_image.h"

using namespace zarvel::testing;
using zarvel::app::MainTab;

namespace {

// Opens the main tab on the reference server and checks that the demo data gives 1 to 60 unit
// cards, a count text that agrees with them, a carousel with pages and a loaded first picture.
class DemoFeed : public ReferenceScreenFixture {};

TEST_F(DemoFeed, ShowsTheDemoUnitsBannersAndPictures) {
    open("/home/main");
    auto* tab = find<MainTab>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }, 20000));
    const int units = int(tab->cards().size());
    EXPECT_GT(units, 0);
    EXPECT_LE(units, 60);
    EXPECT_EQ(tab->countText(), QString::number(units) + " وحدة");
    ASSERT_TRUE(waitUntil([&] { return tab->carousel()->pageCount() > 0; }, 20000));
    // Pictures load separately from the units, so pending work must drop to zero before the first
    // card's picture state is final.
    ASSERT_TRUE(waitUntil([&] { return tk::Activity::instance().pending() == 0; }, 20000));
    EXPECT_EQ(tab->cards()[0]->picture()->state(), tk::NetworkImage::State::loaded);
}

}  // namespace
