#include "app/screens/admin/console_showcase_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/admin/console_parts.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {

ConsoleShowcasePage::ConsoleShowcasePage(const Content& content, QWidget* parent)
    : QWidget(parent), content_(content) {
    tk::PageScaffold* page = consolePage(this, content.title);
    if (!content.actionIcon.isEmpty()) {
        action_ =
            new tk::IconButton(AppStyles::iconButton(), content.actionIcon, content.actionName);
        page->titleBar()->addTrailing(action_);
    }

    auto* body = new QWidget;
    auto* centre = new QVBoxLayout(body);
    centre->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                               AppSpacing::lg);
    centre->setSpacing(0);
    centre->addStretch(1);
    centre->addWidget(new tk::IconView(content.icon, kIconSize, AppTheme::gold), 0,
                      Qt::AlignHCenter);
    centre->addSpacing(AppSpacing::lg);
    auto* headline = textLabel(content.headline, AppTheme::font(TextStyle::headlineSmall),
                               AppTheme::textColor(TextStyle::headlineSmall));
    headline->setAlignment(Qt::AlignCenter);
    centre->addWidget(headline);
    centre->addSpacing(AppSpacing::sm);
    auto* line =
        textLabel(content.line, AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    centre->addWidget(line);
    centre->addStretch(1);
    page->setBody(tk::centredColumn(body, AppWidth::column));
}

}  // namespace zarvel::app
