#include "app/zarvel_app.h"

#include <QVBoxLayout>

#include "app/providers/notifications_provider.h"
#include "app/router/app_router.h"
#include "app/theme/app_theme.h"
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
}

}  // namespace zarvel::app
