#include "app/main.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/config/config.h"
#include "app/config/language.h"
#include "app/router/app_router.h"
#include "app/routes/routes.h"
#include "app/screens/splash_screen.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/zarvel_app.h"
#include "toolkit/core/settled_grab.h"
#include "toolkit/core/startup_trace.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/services.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/interaction/keyboard.h"

namespace zarvel::app {
namespace {

// The name the module's secrets are kept under, by every program of the product.
const QString kStoreService = QStringLiteral("zarvel");

}  // namespace

namespace {

#if defined(__GLIBC__)
// Blocks above this are mapped on their own; a heap's free top above the other
// is handed back.
constexpr int kMapAbove = 16 * 1024 * 1024;
constexpr int kTrimAbove = 32 * 1024 * 1024;
#endif

// For ./run.sh without a display: once the location named by
// ZARVEL_SCREENSHOT_ROUTE is shown and its loads have settled, save the real
// window to ZARVEL_SCREENSHOT and quit.
void screenshotWhenSettled(ZarvelApp& app) {
    const QString path = qEnvironmentVariable("ZARVEL_SCREENSHOT");
    if (path.isEmpty()) return;
    const QString route = qEnvironmentVariable("ZARVEL_SCREENSHOT_ROUTE", routes::home());
    tk::SettledGrab::Options options;
    options.quiet = std::chrono::milliseconds(800);
    options.source = tk::SettledGrab::Source::screen;
    options.ready = [&app, route] {
        return app.router().location() == route && app.window()->isVisible();
    };
    tk::SettledGrab::start(&app, options, [&app, path](const QPixmap& shot, bool) {
        const bool saved = shot.save(path);
        // Closing the window ends the program where the host runs its own loop
        // (Windows); the code given last is the program's where Qt's loop runs.
        app.window()->close();
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

void prepareFirstFrame(const QString& assetsPath, bool splashFontsFirst) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) return;
#if defined(__GLIBC__)
    // Large blocks that live for a moment (a picture read at full size before it
    // is scaled down, a reply read into records) are freed on the picture and
    // reply threads, and glibc keeps what a thread frees in that thread's own
    // heap: with a heap per thread, each keeps its own few megabytes for the life
    // of the process. Two heaps let those threads reuse one another's blocks.
    // (Mapping every large block on its own instead gives them back at once,
    // but then the UI thread's paint buffers are mapped, faulted in and unmapped
    // again on every frame that needs one.)
    mallopt(M_ARENA_MAX, 2);
    // Left to itself, glibc raises its mapping threshold to the size of each
    // mapped block freed (up to 32 MiB): after one long reply, the next one's
    // buffers and its parser's (tens of megabytes) come from the heaps and stay
    // there once freed, beside the records that replaced them. A fixed threshold
    // above any paint buffer (a full 1080p window at twice its pixels is 16 MiB)
    // maps only those; the heaps hand back a free top past a few of them.
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
    if (splashFontsFirst) {
        AppTheme::loadFonts(QDir(assetsPath).filePath(QStringLiteral("fonts")),
                            AppTheme::FontSet::splash);
        tk::startup::mark("module: splash fonts");
    }
    // The settings' language (Arabic, right to left, by default), whatever the
    // system's; the first screen is built in it.
    applyLanguage(Config::current().language);
    AppTheme::apply(*application);
    AppStyles::install();
    tk::keyboard::install();
}

void prepareRest(const QString& assetsPath, bool splashFontsFirst) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) return;
    AppTheme::loadFonts(QDir(assetsPath).filePath(QStringLiteral("fonts")),
                        splashFontsFirst ? AppTheme::FontSet::rest : AppTheme::FontSet::all);
}

void applyLanguage(const QString& code) {
    language::install(code);
    QApplication::setLayoutDirection(language::isEnglish() ? Qt::LeftToRight : Qt::RightToLeft);
}

QString switchLanguage(tk::Router& router, const QString& code) {
    if (!language::isSupported(code)) return QStringLiteral("unsupported language: %1").arg(code);
    Config config = Config::current();
    config.language = code;
    Config::setCurrent(config);
    const QString saved = Config::saveLanguage(Config::defaultIniPath(), code);
    if (language::current() == code) return saved;
    applyLanguage(code);
    // Every open screen is built again from its location, in the new language
    // and direction; the stack of locations, and so the way back, stays.
    router.rebuild();
    return saved;
}

void prepareApplication(const QString& assetsPath) {
    prepareFirstFrame(assetsPath);
    prepareRest(assetsPath);
}

QString loadSettings() {
    const Config::Loaded loaded = Config::load();
    if (!loaded.ok()) return loaded.error;
    Config::setCurrent(loaded.config);
    return loaded.config.installTrust();
}

void registerAppServices() {
    struct Registration {
        const char* name;
        std::function<void()> run;
    };
    const Registration registrations[] = {
        {"secure storage",
         [] {
             auto& services = tk::platform::Services::instance();
             if (services.secureStore()) return;  // a test put its own in place
             services.setSecureStore(tk::platform::makeSystemSecureStore(kStoreService));
         }},
        {"URL launcher",
         [] {
             tk::platform::UrlLauncher::setInstance(
                 std::make_shared<tk::platform::DesktopUrlLauncher>());
         }},
    };
    for (const auto& registration : registrations) {
        try {
            registration.run();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zarvel: cannot register %s: %s\n", registration.name,
                         error.what());
        }
    }
}

int runModule(QWidget* view, const QString& assetsPath) {
    if (!view) return 1;
    tk::startup::mark("module: entry point");
    const QString settingsError = loadSettings();
    if (!settingsError.isEmpty()) {
        std::fprintf(stderr, "zarvel: settings: %s\n", qPrintable(settingsError));
        return 1;
    }
    tk::startup::mark("module: settings read");
    // A splash that fades in from nothing draws only its backdrop in the first
    // frame; its fonts then come right after that frame, with the others.
    const bool splashFontsFirst = appStartLocation() != routes::start() || !SplashScreen::fadesIn();
    prepareFirstFrame(assetsPath, splashFontsFirst);
    tk::startup::mark("module: locale, theme");

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* app = new ZarvelApp({}, view);
    layout->addWidget(app);
    // What the first screen does not need comes once it is on screen.
    QObject::connect(app, &ZarvelApp::firstFrameShown, app, [assetsPath, splashFontsFirst] {
        tk::startup::mark("module: first frame shown");
        prepareRest(assetsPath, splashFontsFirst);
        tk::startup::mark("module: other fonts");
    });
    screenshotWhenSettled(*app);
    tk::startup::mark("module: root application and first screen built");
    return 0;
}

}  // namespace zarvel::app
