// The splash sequence: the restore runs after the delay, then the home shell;
// a splash that is gone by then neither restores nor navigates. And the root
// application's notice that its first frame is on screen.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include "app/providers/auth_provider.h"
#include "app/screens/splash_screen.h"
#include "app/zarvel_app.h"
#include "qt_wait.h"
#include "toolkit/core/motion.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/services.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/controls/progress_ring.h"

using zarvel::app::SplashScreen;

namespace {

using zarvel::testing::fireTimer;
using zarvel::testing::flushEvents;
using zarvel::testing::waitUntil;

// Longer than any test: the delay ends only when a test fires its timer.
constexpr int kDelay = 3600 * 1000;

QTimer* delayOf(QWidget* splash) {
    return splash->findChild<QTimer*>(QStringLiteral("splashDelay"));
}

// A restore the test finishes by hand, counting its calls.
struct ManualRestore {
    int calls = 0;
    std::function<void()> finish;
    SplashScreen::Sequence sequence(int* wentHome) {
        SplashScreen::Sequence sequence;
        sequence.delayMs = kDelay;
        sequence.restoreSession = [this](QObject*, std::function<void()> done) {
            ++calls;
            finish = std::move(done);  // finished later, whatever happened to the splash
        };
        sequence.goHome = [wentHome](QWidget*) { ++*wentHome; };
        return sequence;
    }
};

tk::RouteTable table(std::function<QWidget*()> splash) {
    tk::RouteTable table;
    table.route("/splash", [splash](const tk::RouteMatch&) { return splash(); });
    table.route("/home/main", [](const tk::RouteMatch&) { return new QWidget; });
    table.route("/elsewhere", [](const tk::RouteMatch&) { return new QWidget; });
    return table;
}

}  // namespace

TEST(Splash, WithoutStoredTokenGoesHomeAfterTheDelay) {
    tk::platform::Services::instance().setSecureStore(
        std::make_shared<tk::platform::MemorySecureStore>());
    zarvel::app::AuthNotifier::setInstance(std::make_unique<zarvel::app::AuthNotifier>());
    const SplashScreen::Sequence sequence = SplashScreen::defaultSequence();
    EXPECT_EQ(sequence.delayMs, 2000);
    tk::Router router(table([sequence] { return new SplashScreen(sequence); }), "/splash");
    router.resize(800, 600);
    router.show();
    QTimer* delay = delayOf(router.currentPage());
    ASSERT_NE(delay, nullptr);
    EXPECT_TRUE(delay->isActive());
    EXPECT_TRUE(delay->isSingleShot());
    EXPECT_EQ(delay->interval(), 2000);
    flushEvents();
    EXPECT_EQ(router.location(), "/splash") << "left before the delay";

    ASSERT_TRUE(fireTimer(delay));
    ASSERT_TRUE(waitUntil([&] { return router.location() == "/home/main"; }));
    EXPECT_FALSE(zarvel::app::authProvider().state().isAuthenticated());
}

TEST(Splash, ReplacedBeforeTheDelayNeitherRestoresNorNavigates) {
    ManualRestore restore;
    int wentHome = 0;
    tk::Router router(table([&] { return new SplashScreen(restore.sequence(&wentHome)); }),
                      "/splash");
    router.show();
    QPointer<QTimer> delay = delayOf(router.currentPage());
    ASSERT_TRUE(delay && delay->isActive());
    router.go("/elsewhere");
    ASSERT_TRUE(waitUntil([&] { return delay.isNull(); })) << "the delay goes with its screen";
    flushEvents();
    EXPECT_EQ(restore.calls, 0);
    EXPECT_EQ(wentHome, 0);
    EXPECT_EQ(router.location(), "/elsewhere");
}

TEST(Splash, ReplacedDuringTheRestoreDoesNotNavigate) {
    ManualRestore restore;
    int wentHome = 0;
    tk::Router router(table([&] { return new SplashScreen(restore.sequence(&wentHome)); }),
                      "/splash");
    router.show();
    QPointer<QWidget> splash = router.currentPage();
    ASSERT_TRUE(fireTimer(delayOf(splash)));
    EXPECT_EQ(restore.calls, 1);
    router.go("/elsewhere");
    ASSERT_TRUE(waitUntil([&] { return splash.isNull(); }));
    ASSERT_TRUE(restore.finish);
    restore.finish();
    flushEvents();
    EXPECT_EQ(wentHome, 0);
    EXPECT_EQ(router.location(), "/elsewhere");
}

TEST(Splash, RestoreFinishedWhileShownGoesHomeOnce) {
    ManualRestore restore;
    int wentHome = 0;
    SplashScreen splash(restore.sequence(&wentHome));
    splash.show();
    ASSERT_TRUE(fireTimer(delayOf(&splash)));
    EXPECT_EQ(restore.calls, 1);
    EXPECT_EQ(wentHome, 0) << "navigated before the restore finished";
    restore.finish();
    EXPECT_EQ(wentHome, 1);
    EXPECT_DOUBLE_EQ(splash.fade(), 1.0);  // animations are off in tests
    EXPECT_FALSE(fireTimer(delayOf(&splash))) << "the delay runs once";
}

// With animations on, the content fades in from nothing: the first frame is the
// backdrop alone (no gold anywhere), and once the fade runs, the ring stands
// where a splash shown at once puts it.
TEST(Splash, FadingInTheFirstFrameIsTheBackdropAndTheRingLandsInPlace) {
    int wentHome = 0;
    ManualRestore still;
    SplashScreen shownAtOnce(still.sequence(&wentHome));
    shownAtOnce.resize(1280, 720);
    shownAtOnce.show();
    const QPoint ringAtOnce = shownAtOnce.findChild<tk::ProgressRing*>()->pos();

    const double scale = tk::motion::scale();
    tk::motion::setScale(1);
    ManualRestore fading;
    SplashScreen splash(fading.sequence(&wentHome));
    splash.resize(1280, 720);
    splash.show();
    tk::motion::setScale(scale);
    EXPECT_DOUBLE_EQ(splash.fade(), 0.0);

    QImage first(splash.size(), QImage::Format_RGB32);
    splash.render(&first);
    int goldish = 0;
    for (int y = 0; y < first.height(); y += 8) {
        for (int x = 0; x < first.width(); x += 8) {
            const QColor c = first.pixelColor(x, y);
            if (c.red() > c.blue() + 40) ++goldish;
        }
    }
    EXPECT_EQ(goldish, 0) << "content drawn in the first frame of a fade from nothing";

    auto* fade = splash.findChild<QVariantAnimation*>();
    ASSERT_NE(fade, nullptr);
    fade->setCurrentTime(fade->duration());
    EXPECT_DOUBLE_EQ(splash.fade(), 1.0);
    EXPECT_EQ(splash.findChild<tk::ProgressRing*>()->pos(), ringAtOnce);
}

// Work the first screen does not need waits for this signal: a frame rendered
// while the window is hidden does not send it, the first one on screen does,
// and only once.
TEST(RootApplication, TellsOnceWhenItsFirstFrameIsOnScreen) {
    zarvel::app::ZarvelApp app(QStringLiteral("/no-such-page"));
    QSignalSpy shown(&app, &zarvel::app::ZarvelApp::firstFrameShown);
    app.resize(400, 300);
    QPixmap offscreen(app.size());
    app.render(&offscreen);
    flushEvents();
    EXPECT_EQ(shown.count(), 0);

    app.show();
    ASSERT_TRUE(waitUntil([&] { return shown.count() == 1; }));
    app.repaint();
    flushEvents();
    EXPECT_EQ(shown.count(), 1);
}
