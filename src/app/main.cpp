#include "app/main.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <functional>

#include "app/config/config.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/zarvel_app.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/services.h"
#include "toolkit/platform/url_launcher.h"

namespace zarvel::app {
namespace {

// The name the module's secrets are kept under, by every program of the product.
const QString kStoreService = QStringLiteral("zarvel");

}  // namespace

void prepareApplication(const QString& assetsPath) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) return;
    AppTheme::loadFonts(QDir(assetsPath).filePath(QStringLiteral("fonts")));

    // Arabic (Egypt) and right to left everywhere, whatever the system language;
    // Qt's own Arabic texts for the standard controls.
    QLocale::setDefault(ZarvelApp::locale());
    QApplication::setLayoutDirection(Qt::RightToLeft);
    static QTranslator* qtTranslator = nullptr;
    if (!qtTranslator) {
        qtTranslator = new QTranslator(application);
        if (qtTranslator->load(ZarvelApp::locale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qtTranslator);
        }
    }
    AppTheme::apply(*application);
    AppStyles::install();
}

QString loadSettings() {
    const Config::Loaded loaded = Config::load();
    if (!loaded.ok()) return loaded.error;
    Config::setCurrent(loaded.config);
    return loaded.config.installTrust();
}

void registerAppServices(const HostServices& host) {
    struct Registration {
        const char* name;
        std::function<void()> run;
    };
    const Registration registrations[] = {
        {"secure storage",
         [&host] {
             auto& services = tk::platform::Services::instance();
             if (services.secureStore()) return;  // a test put its own in place
             services.setSecureStore(
                 secureStoreFor(host, tk::platform::makeSystemSecureStore(kStoreService)));
         }},
        {"URL launcher",
         [&host] {
             tk::platform::UrlLauncher::setInstance(
                 urlLauncherFor(host, std::make_shared<tk::platform::DesktopUrlLauncher>()));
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

int runModule(const ZarvelModuleContext& context) {
    auto* view = static_cast<QWidget*>(context.view);
    if (!view) return 1;
    HostServices host = HostServices::fromContext(context);
    // The engine's lookup is good only while its view lives.
    QObject::connect(view, &QObject::destroyed, [host]() mutable { host.detach(); });
    registerAppServices(host);
    const QString settingsError = loadSettings();
    if (!settingsError.isEmpty()) {
        std::fprintf(stderr, "zarvel: settings: %s\n", qPrintable(settingsError));
        return 1;
    }
    // The module ignores the host's arguments.
    prepareApplication(QString::fromUtf8(context.assets_path));

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZarvelApp({}, view));
    return 0;
}

}  // namespace zarvel::app
