/*
 * Builds the shared frame of a screen: the window background, a page scaffold with its title and
 * back arrow, and the state stack and list that go inside. The builders keep no state; they take
 * looks and metrics from the theme and return a pointer for the caller to fill. A tap on the back
 * arrow ends in goBack with the screen it was set up for.
 */
#include "app/widgets/screen_page.h"

#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/theme/app_styles.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {

const tk::TranslatedText kBack{"ScreenPage", QT_TRANSLATE_NOOP("ScreenPage", "رجوع")};
const tk::TranslatedText kRetry{"ScreenPage", QT_TRANSLATE_NOOP("ScreenPage", "إعادة المحاولة")};
const tk::TranslatedText kLoading{"ScreenPage", QT_TRANSLATE_NOOP("ScreenPage", "جارٍ التحميل")};

}  // namespace

tk::PageScaffold* addScreenPage(QWidget* screen, const QString& title, Back back, int columnWidth) {
    screen->setAutoFillBackground(true);
    screen->setBackgroundRole(QPalette::Window);
    // Installs itself as the screen's layout. Qt refuses a second one, so the screen must come
    // here without a layout.
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* page = new tk::PageScaffold(AppStyles::titleBar(), title, screen);
    page->setColumnWidth(columnWidth);
    if (back == Back::shown) page->setBackAction(kBack, [screen] { goBack(screen); });
    layout->addWidget(page);
    return page;
}

void showBackArrow(tk::TitleBar* bar, QWidget* screen) {
    bar->setBackVisible(true, kBack);
    // With the screen as context object the connection ends when either it or the bar is
    // destroyed, so the captured pointer is not used after the screen is gone.
    QObject::connect(bar, &tk::TitleBar::backRequested, screen, [screen] { goBack(screen); });
}

void focusLoadedTitle(QWidget* screen) {
    // A focus given while the screen slides in is not heard.
    const tk::Router* router = tk::Router::of(screen);
    // Without a router there is no slide to wait for, and the title is focused at once.
    if (router && router->isTransitionRunning()) return;
    tk::accessible::focusScreenTitle(screen);
}

tk::StateStack* makeStateStack(QWidget* parent) {
    auto* states = new tk::StateStack(AppStyles::stateStack(), parent);
    states->setRetryText(kRetry);
    states->setLoadingText(kLoading);
    return states;
}

tk::VirtualList* makeListView(int top, int bottom, int spacing) {
    // Has no parent yet: the caller owns the list until it goes into a layout or gets a parent.
    auto* list = new tk::VirtualList;
    // A filled viewport would cover the screen's own background.
    list->viewport()->setAutoFillBackground(false);
    list->setMaximumRowWidth(AppWidth::column);
    list->setContentsMargins({AppSpacing::pageInset, top, AppSpacing::pageInset, bottom});
    list->setSpacing(spacing);
    return list;
}

}  // namespace zarvel::app
