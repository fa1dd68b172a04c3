#include "app/screens/home/home_screen.h"

#include <QTimer>

#include <chrono>

#include "app/providers/bookings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/home/pill_nav_bar.h"
#include "app/theme/app_theme.h"
#include "toolkit/platform/lifecycle.h"
#include "toolkit/routing/router.h"

namespace zarvel::app {
namespace {

constexpr std::chrono::milliseconds kRefreshInterval{30000};

}  // namespace

HomeScreen::HomeScreen(QWidget* content, const QString& location, QWidget* parent)
    : QWidget(parent), content_(content) {
    setObjectName(QStringLiteral("HomeScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::background);
    setPalette(palette);

    content_->setParent(this);
    shadow_ = new PillNavShadow(this);
    const int start = std::max(0, tabIndexOf(location));
    bar_ = new PillNavBar(
        PillNavBar::homeItems(), start, [this](int index) { goToTab(index); }, this);
    shadow_->raise();
    bar_->raise();

    // The timer and the foreground notice die with this screen, so nothing
    // refreshes once the shell is left.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("refreshTimer"));
    timer_->setInterval(kRefreshInterval);
    connect(timer_, &QTimer::timeout, this, &HomeScreen::refreshAll);
    timer_->start();
    connect(&tk::platform::Lifecycle::instance(), &tk::platform::Lifecycle::resumed, this,
            &HomeScreen::refreshAll);
}

HomeScreen::~HomeScreen() = default;

const QStringList& HomeScreen::tabPaths() {
    return routes::homeTabs();
}

int HomeScreen::tabIndexOf(const QString& location) {
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    for (int i = 0; i < tabPaths().size(); ++i)
        if (path == tabPaths()[i] || path.startsWith(tabPaths()[i] + QLatin1Char('/'))) return i;
    return -1;
}

int HomeScreen::selectedIndex() const {
    return bar_->selectedIndex();
}

void HomeScreen::refreshAll() {
    // A check in the background: screens hear of it only when something changed.
    // The station list is large and is checked only while a screen watches it;
    // the bookings are kept fresh for the shell either way.
    stationsProvider().revalidate();
    if (!bookingsProvider().revalidate()) bookingsProvider().refresh();
}

void HomeScreen::goToTab(int index) {
    goTo(this, tabPaths().value(index));
}

void HomeScreen::followLocation(const QString& location) {
    const int index = tabIndexOf(location);
    if (index >= 0) bar_->setSelectedIndex(index);
}

void HomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (router_) return;
    router_ = tk::Router::of(this);
    if (!router_) return;
    // The highlight follows the tab shown, also when the shell was entered
    // elsewhere than the first tab or a screen went to a tab path itself.
    connect(router_, &tk::Router::locationChanged, this, &HomeScreen::followLocation);
    followLocation(router_->location());
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBar();
}

void HomeScreen::placeBar() {
    content_->setGeometry(rect());
    // A dock floating over the tabs, centred within the content column.
    const int band = std::min(width(), AppWidth::column);
    const QRect bar((width() - band) / 2 + kSideInset,
                    height() - kBottomInset - PillNavBar::kBarHeight,
                    std::max(0, band - 2 * kSideInset), PillNavBar::kBarHeight);
    bar_->setGeometry(bar);
    const int m = PillNavShadow::kMargin;
    shadow_->setGeometry(bar.adjusted(-m, -m, m, m));
}

}  // namespace zarvel::app
