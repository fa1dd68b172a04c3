// The splash sequence: the restore runs after the delay, then the home shell;
// a splash that is gone by then neither restores nor navigates.
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/providers/auth_provider.h"
#include "app/screens/splash_screen.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/services.h"
#include "toolkit/routing/router.h"

using zarvel::app::SplashScreen;

namespace {

constexpr int kDelay = 30;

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
    zarvel::app::authProvider().resetForTesting();
    SplashScreen::Sequence sequence = SplashScreen::defaultSequence();
    sequence.delayMs = kDelay;
    tk::Router router(table([sequence] { return new SplashScreen(sequence); }), "/splash");
    router.resize(800, 600);
    router.show();
    EXPECT_EQ(router.location(), "/splash");
    QTest::qWait(kDelay / 2);
    EXPECT_EQ(router.location(), "/splash") << "left before the delay";
    QSignalSpy moved(&router, &tk::Router::locationChanged);
    ASSERT_TRUE(moved.wait(2000));
    EXPECT_EQ(router.location(), "/home/main");
    EXPECT_FALSE(zarvel::app::authProvider().state().isAuthenticated());
}

TEST(Splash, ReplacedBeforeTheDelayNeitherRestoresNorNavigates) {
    ManualRestore restore;
    int wentHome = 0;
    tk::Router router(table([&] { return new SplashScreen(restore.sequence(&wentHome)); }),
                      "/splash");
    router.show();
    router.go("/elsewhere");
    QTest::qWait(kDelay * 4);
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
    QTRY_COMPARE_WITH_TIMEOUT(restore.calls, 1, 2000);
    router.go("/elsewhere");
    QTest::qWait(10);  // the old page is deleted on the next pass of the event loop
    ASSERT_TRUE(restore.finish);
    restore.finish();
    QTest::qWait(10);
    EXPECT_EQ(wentHome, 0);
    EXPECT_EQ(router.location(), "/elsewhere");
}

TEST(Splash, RestoreFinishedWhileShownGoesHomeOnce) {
    ManualRestore restore;
    int wentHome = 0;
    SplashScreen splash(restore.sequence(&wentHome));
    splash.show();
    QTRY_COMPARE_WITH_TIMEOUT(restore.calls, 1, 2000);
    EXPECT_EQ(wentHome, 0) << "navigated before the restore finished";
    restore.finish();
    EXPECT_EQ(wentHome, 1);
    EXPECT_DOUBLE_EQ(splash.fade(), 1.0);  // animations are off in tests
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
