#include "app/zarvel_app.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/language.h"
#include "app/providers/notifications_provider.h"
#include "app/router/app_router.h"
#include "app/theme/app_theme.h"
#include "toolkit/routing/router.h"

namespace zarvel::app {

ZarvelApp::ZarvelApp(const QString& startLocation, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZarvelApp"));
    setAccessibleName(kTitle);
    // The language's direction and locale; they change with it.
    setLayoutDirection(QApplication::layoutDirection());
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
    // under the signed-in user. Nothing the first screen shows needs it.
    connect(this, &ZarvelApp::firstFrameShown, this,
            [] { NotificationsNotifier::instance().start(); });
    // The screens paint over this widget, so their paints are watched.
    qApp->installEventFilter(this);
}

ZarvelApp::~ZarvelApp() {
    if (!firstFrameSeen_) qApp->removeEventFilter(this);
}

QLocale ZarvelApp::locale() {
    return language::locale();
}

bool ZarvelApp::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationLayoutDirectionChange) {
        setLayoutDirection(QApplication::layoutDirection());
        setLocale(locale());
    }
    return QWidget::event(event);
}

bool ZarvelApp::eventFilter(QObject* watched, QEvent* event) {
    // A frame rendered while the window is still hidden does not count.
    if (event->type() == QEvent::Paint && !firstFrameSeen_ && watched->isWidgetType() &&
        window()->isVisible()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
            firstFrameSeen_ = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, &ZarvelApp::firstFrameShown);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zarvel::app
