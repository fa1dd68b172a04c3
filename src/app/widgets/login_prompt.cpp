/*
 * Builds a fixed column of badge, two texts and a button, centred both ways in the space it gets.
 * All the work happens in the constructor; afterwards the only behaviour is the button's click,
 * which runs the action it was given.
 */
#include "app/widgets/login_prompt.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/layout/centred_column.h"

namespace zarvel::app {

LoginPrompt::LoginPrompt(std::function<void()> action, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginPrompt"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    root->addWidget(tk::centredColumn(inner, AppWidth::column));
    // Widgets added to this layout become children of inner, so the badge, texts and button can be
    // created without a parent.
    auto* outer = new QVBoxLayout(inner);
    outer->setContentsMargins(AppSpacing::xxxl, AppSpacing::xxxl, AppSpacing::xxxl,
                              AppSpacing::xxxl);
    // Together with the equal stretch at the end, this keeps the content in the middle of the
    // height.
    outer->addStretch(1);

    auto* badge = new CircleBadge(AppBadgeSize::prompt);
    badge->setFill(AppTheme::withOpacity(AppTheme::gold, AppOpacity::tint));
    badge->setIcon(QStringLiteral("lock_outline"), AppTheme::gold, AppIconSize::inBadge);
    outer->addWidget(badge, 0, Qt::AlignHCenter);
    outer->addSpacing(AppSpacing::xl);
    outer->addWidget(
        makeText(QCoreApplication::translate("LoginPrompt", "سجّل دخولك لمتابعة حجوزاتك"),
                 AppTheme::font(TextStyle::bodyLarge, QFont::Bold), AppTheme::textPrimary));
    outer->addSpacing(AppSpacing::sm);
    outer->addWidget(makeText(
        QCoreApplication::translate("LoginPrompt", "ستجد هنا كل حجوز المعاينات وحالتها المباشرة"),
        AppTheme::font(TextStyle::cardText), AppTheme::textMuted));
    outer->addSpacing(AppSpacing::xxl);

    // A copy of the style, so the icon size set next applies to this button alone.
    auto style = AppStyles::primaryButton();
    style.iconSize = AppIconSize::row;
    button_ = new tk::Button(style, QCoreApplication::translate("LoginPrompt", "تسجيل الدخول"));
    button_->setObjectName(QStringLiteral("loginPromptButton"));
    button_->setIconName(QStringLiteral("login"));
    // The action moves into the connection and lives as long as it does. Calling an empty
    // std::function throws, hence the check: a prompt made without an action has a button that
    // does nothing.
    connect(button_, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    outer->addWidget(button_, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

}  // namespace zarvel::app
