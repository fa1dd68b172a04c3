#include "app/zarvel_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/providers/notifications_provider.h"
#include "app/router/app_router.h"
#include "app/theme/app_theme.h"
#include "toolkit/core/activity.h"
#include "toolkit/routing/router.h"

namespace zarvel::app {

ZarvelApp::ZarvelApp(const QString& startLocation, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZarvelApp"));
    setAccessibleName(kTitle);
    setLayoutDirection(Qt::RightToLeft);
    setLocale(locale());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppTheme::background);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (startLocation.isEmpty()) {
        router_ = &routerProvider();
        router_->setParent(this);
    } else {
        router_ = createRouter(startLocation, this);
    }
    layout->addWidget(router_);
    // From the first sign-in on, the background check files what it announces
    // under the signed-in user.
    NotificationsNotifier::instance().start();
    watchForScreenshot();
}

// For ./run.sh without a display: once the location named by
// ZARVEL_SCREENSHOT_ROUTE is shown and its loads have settled, save the real
// window to ZARVEL_SCREENSHOT and quit.
void ZarvelApp::watchForScreenshot() {
    const QString path = qEnvironmentVariable("ZARVEL_SCREENSHOT");
    const QString route =
        qEnvironmentVariable("ZARVEL_SCREENSHOT_ROUTE", QStringLiteral("/home/main"));
    if (path.isEmpty()) return;
    auto* poll = new QTimer(this);
    auto settledSince = std::make_shared<qint64>(-1);
    connect(poll, &QTimer::timeout, this, [this, poll, path, route, settledSince] {
        const bool settled = router_->location() == route &&
                             tk::Activity::instance().pending() == 0 && window()->isVisible();
        if (!settled) {
            *settledSince = -1;
            return;
        }
        if (*settledSince < 0) *settledSince = 0;
        if ((*settledSince += poll->interval()) < 800) return;
        poll->stop();
        QScreen* screen = window()->screen();
        const QPixmap shot = screen ? screen->grabWindow(window()->winId()) : window()->grab();
        const bool saved = shot.save(path);
        QCoreApplication::exit(saved ? 0 : 1);
    });
    poll->start(100);
}

}  // namespace zarvel::app
