/*
 * Shows a centred notice with the requested path and a single button. What the button says and
 * what it does both hang on whether the router can go back: showEvent picks the label, and the
 * click handler asks the router again when pressed. Both use the same condition, a router that
 * exists and has history, and must be changed together.
 */
#include "app/screens/not_found/not_found_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/tinted_icon.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/text/reading_order.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {

NotFoundScreen::NotFoundScreen(const QString& location, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotFoundScreen"));
    // No title and no arrow in the bar; leaving the page is the job of the button below.
    tk::PageScaffold* page = addScreenPage(this, QString(), Back::hidden);
    auto* column = page->contentLayout();
    column->setContentsMargins(AppSpacing::pageInset, AppSpacing::xxl, AppSpacing::pageInset,
                               AppSpacing::xxl);
    column->setSpacing(AppSpacing::lg);
    // This stretch and the equal one at the end share the spare height, which centres the group
    // vertically.
    column->addStretch(1);
    column->addWidget(
        new TintedIcon(QStringLiteral("search_off"), AppTheme::textMuted, AppIconSize::notice), 0,
        Qt::AlignHCenter);
    column->addWidget(
        makeText(kTitle, AppTheme::font(TextStyle::titleLarge), AppTheme::textPrimary));
    // The path is outside input: plain text, cut to a line, never mirrored.
    QLabel* path = makeText(tk::text::leftToRight(tk::text::capLine(location)),
                            AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted);
    path->setObjectName(QStringLiteral("notFoundPath"));
    column->addWidget(path);
    // Only a starting label; showEvent sets the right one each time the page appears.
    button_ = new tk::Button(AppStyles::primaryButton(), kBack);
    button_->setObjectName(QStringLiteral("notFoundBack"));
    // The history is looked up at the click, not when the page is built. Without a router, or with
    // nothing to return to, it goes to the home route.
    connect(button_, &QAbstractButton::clicked, this, [this] {
        auto* router = tk::Router::of(this);
        if (router && router->canGoBack())
            router->back();
        else
            goTo(this, routes::home());
    });
    column->addWidget(button_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// The history can differ between one showing and the next, so the label is chosen here and not in
// the constructor. The accessible name is updated with it, so both name the same action.
void NotFoundScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const auto* router = tk::Router::of(this);
    const QString text = router && router->canGoBack() ? kBack : kHome;
    button_->setText(text);
    button_->setAccessibleName(text);
}

}  // namespace zarvel::app
