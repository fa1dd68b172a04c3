// The main feed with the reference server's demo data, end to end over HTTPS.
#include "app/screens/main/main_tab.h"
#include "app/widgets/dashboard_widgets/ad_card.h"
#include "app/widgets/dashboard_widgets/ads_carousel.h"

#include "app/screens/main/listing_card.h"
#include "feed_fixture.h"
#include "reference_server.h"
#include "toolkit/core/activity.h"
#include "toolkit/ui/paint/network_image.h"

using namespace zarvel::testing;
using zarvel::app::MainTab;

namespace {

TEST(DemoFeed, ShowsTheDemoUnitsBannersAndPictures) {
    ReferenceServer reference;
    ASSERT_TRUE(reference.start()) << qPrintable(reference.errorText());
    zarvel::app::Config config;
    config.apiBaseUrl = reference.baseUrl();
    config.siteRoot = reference.siteRoot();
    config.caFile = reference.caFile();
    zarvel::app::Config::setCurrent(config);
    ASSERT_EQ(config.installTrust(), "");
    zarvel::app::ApiOptions options;
    options.baseUrl = config.apiBaseUrl;
    options.extraAuthorities = config.extraAuthorities();
    options.store = std::make_shared<tk::platform::MemorySecureStore>();
    zarvel::app::ApiService::setInstance(
        std::make_unique<zarvel::app::ApiService>(std::move(options)));

    std::unique_ptr<tk::Router> router(zarvel::app::createRouter("/home/main"));
    router->resize(420, 900);
    router->show();
    auto* tab = router->findChild<MainTab*>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tab->gridState() == MainTab::GridState::units; }, 20000));
    const int units = int(tab->cards().size());
    EXPECT_GT(units, 0);
    EXPECT_LE(units, 60);
    EXPECT_EQ(tab->countText(), QString::number(units) + " وحدة");
    ASSERT_TRUE(waitUntil([&] { return tab->carousel()->pageCount() > 0; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return tk::Activity::instance().pending() == 0; }, 20000));
    EXPECT_EQ(tab->cards()[0]->picture()->state(), tk::NetworkImage::State::loaded);

    router.reset();
    tk::clearAllSources();
}

}  // namespace
