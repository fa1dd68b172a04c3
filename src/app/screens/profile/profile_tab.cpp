/*
 * Shows the profile tab in one of two forms: the user's details with rows of settings, or a
 * sign-in prompt for a visitor. The auth notifier's state drives it: the constructor builds a body
 * from the current state, and each change builds a new one and hands it to the page. Both forms
 * contain the language row, whose object name is how the keyboard focus finds its way back after a
 * change of language. The other rows open routes through the navigation helpers, apart from
 * sign-out, which goes through the auth provider.
 */
#include "app/screens/profile/profile_tab.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/language.h"
#include "app/main.h"
#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/profile/language_dialog.h"
#include "app/screens/profile/settings_tile.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/login_prompt.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/unread_count.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/page_scaffold.h"

namespace zarvel::app {

ProfileTab::ProfileTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProfileTab"));
    page_ = addScreenPage(this, QCoreApplication::translate("ProfileTab", "الملف الشخصي"),
                          Back::hidden);
    // Builds the first body by hand, because the signal below reports later changes and not the
    // state already there.
    rebuild(authProvider().state());
    connect(&authProvider(), &AuthNotifier::changed, this, &ProfileTab::rebuild);
}

// A missing user or a user without a role is no administrator. The comparison is exact and minds
// case: "admin" passes, "Admin" does not. It decides whether the admin row is shown.
bool ProfileTab::isAdministrator(const User* user) {
    if (!user || !user->role) return false;
    return *user->role == QLatin1String("admin") || *user->role == QLatin1String("manager");
}

void ProfileTab::rebuild(const AuthState& state) {
    // The old body may hold the tile whose tap led here: the page deletes it later.
    if (state.isAuthenticated() && state.user)
        page_->setBody(buildSignedIn(*state.user));
    else
        page_->setBody(buildSignedOut());
}

// The prompt and the language section share one column without spacing; the margins sit on the
// holder, so the prompt can use the full width.
QWidget* ProfileTab::buildSignedOut() {
    // A visitor can choose the language too: under the prompt.
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The stretch of 1 gives the prompt all the spare height, which puts the section at the
    // bottom, above the room kept for the tab bar.
    col->addWidget(new LoginPrompt([this] { goToSignIn(this); }), 1);
    auto* app = new SettingsSection(QCoreApplication::translate("ProfileTab", "التطبيق"));
    app->addTile(languageTile());
    auto* holder = new QWidget;
    auto* inset = new QVBoxLayout(holder);
    inset->setContentsMargins(AppSpacing::pageInset, 0, AppSpacing::pageInset,
                              AppSpacing::tabBarClearance);
    inset->addWidget(app);
    col->addWidget(tk::centredColumn(holder, AppWidth::column));
    return body;
}

// Makes a new tile at each call, since each body owns its own. The object name must match the one
// chooseLanguage looks for.
SettingsTile* ProfileTab::languageTile() {
    auto* tile = new SettingsTile(QStringLiteral("language"),
                                  QCoreApplication::translate("ProfileTab", "اللغة"),
                                  [this] { chooseLanguage(); });
    tile->setObjectName(QStringLiteral("languageRow"));
    return tile;
}

void ProfileTab::chooseLanguage() {
    // The tab's own widget tells the dialog which window to open over.
    auto* dialog = new LanguageDialog(language::current(), this);
    connect(dialog, &LanguageDialog::chosen, this, [this](const QString& code) {
        // Fetched before the switch, which may build the tab again. What follows uses the router
        // and no longer this tab.
        tk::Router* router = tk::Router::of(this);
        if (!router) return;
        const QString error = switchLanguage(*router, code);
        // The choice holds for this run; only keeping it failed.
        if (!error.isEmpty())
            tk::MessageBar::show(router,
                                 QCoreApplication::translate("ProfileTab", "تعذر حفظ اللغة"));
        // The keyboard stays where it was: on the language row of the tab built
        // again, once the dialog has closed.
        QTimer::singleShot(0, router, [router = QPointer<tk::Router>(router)] {
            // Runs from the event loop, so the page is asked for now and not remembered from
            // before the switch. The guarded pointer is null if the router has gone, and a page
            // without a language row leaves the focus alone.
            QWidget* page = router ? router->currentInnerPage() : nullptr;
            if (auto* row =
                    page ? page->findChild<SettingsTile*>(QStringLiteral("languageRow")) : nullptr)
                row->setFocus(Qt::OtherFocusReason);
        });
    });
    // Returns at once without blocking; the choice arrives through the signal above.
    dialog->open();
}

// The user is read while building and no row's handler keeps it: the handlers capture this tab
// alone, so the reference need not outlive the call.
QWidget* ProfileTab::buildSignedIn(const User& user) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("profileBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so no sideways scrolling is needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    // The floating tab bar covers the bottom: leave room under the last section.
    col->setContentsMargins(AppSpacing::pageInset, AppSpacing::sm, AppSpacing::pageInset,
                            AppSpacing::tabBarClearance);
    col->setSpacing(AppSpacing::sm);

    auto* avatar = new CircleBadge(AppBadgeSize::large);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setGlow(AppStyles::avatarGlow());
    avatar->setText(user.initials(), AppTheme::onGold,
                    AppTheme::font(TextStyle::displaySmall, QFont::Bold));
    col->addWidget(avatar, 0, Qt::AlignHCenter);
    col->addWidget(makeText(user.name, AppTheme::font(TextStyle::headlineSmall),
                            AppTheme::textColor(TextStyle::headlineSmall)));
    col->addWidget(
        makeText(user.email, AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted));
    // No phone at all gives no line, whereas a phone that is present but empty keeps one, through
    // the minimum height set below.
    if (user.phone) {
        auto* phone =
            makeText(*user.phone, AppTheme::font(TextStyle::bodySmall), AppTheme::textMuted);
        phone->setMinimumHeight(
            phone->fontMetrics().height());  // an empty phone still takes its line
        col->addWidget(phone);
    }
    col->addSpacing(AppSpacing::lg);

    auto* account = new SettingsSection(QCoreApplication::translate("ProfileTab", "الحساب"));
    account->addTile(new SettingsTile(QStringLiteral("person_outline"),
                                      QCoreApplication::translate("ProfileTab", "تعديل الملف"),
                                      [this] { open(this, routes::profileEdit()); }));
    auto* notifications = new SettingsTile(QStringLiteral("notifications_none"),
                                           QCoreApplication::translate("ProfileTab", "الإشعارات"),
                                           [this] { open(this, routes::notifications()); });
    // The count stands just before the row's chevron.
    new UnreadCount(notifications, notifications->title(), SettingsTile::trailingRoom());
    // Added after the count is attached, which needs the tile and its title to exist.
    account->addTile(notifications);
    // The row alone depends on the role; this check does not guard the route it opens.
    if (isAdministrator(&user))
        account->addTile(new SettingsTile(
            QStringLiteral("admin_panel_settings"),
            QCoreApplication::translate("ProfileTab", "لوحة التطبيق"),
            [this] { open(this, routes::appAdmin()); }, AppTheme::gold));
    col->addWidget(account);
    col->addSpacing(AppSpacing::sm);

    auto* app = new SettingsSection(QCoreApplication::translate("ProfileTab", "التطبيق"));
    app->addTile(languageTile());
    app->addTile(new SettingsTile(QStringLiteral("support_agent"),
                                  QCoreApplication::translate("ProfileTab", "خدمات الشركة"),
                                  [this] { open(this, routes::services()); }));
    app->addTile(
        new SettingsTile(QStringLiteral("help_outline"),
                         QCoreApplication::translate("ProfileTab", "المساعدة والأسئلة الشائعة"),
                         [this] { open(this, routes::faq()); }));
    // There is no about screen yet; the row is shown and does nothing.
    app->addTile(new SettingsTile(QStringLiteral("info"),
                                  QCoreApplication::translate("ProfileTab", "عن التطبيق"), {}));
    col->addWidget(app);
    col->addSpacing(AppSpacing::sm);

    // Has no heading, and stands apart so that signing out is not mixed in with the app's rows.
    auto* exit = new SettingsSection(QString());
    exit->addTile(new SettingsTile(
        QStringLiteral("logout"), QCoreApplication::translate("ProfileTab", "تسجيل الخروج"),
        [this] { signOut(); }, AppTheme::danger));
    col->addWidget(exit);
    // Keeps the sections together at the top when the window is taller than they are.
    col->addStretch(1);
    // The scroll area takes ownership of the column, and with it of everything built above.
    scroll->setWidget(tk::centredColumn(content, AppWidth::column));
    return scroll;
}

void ProfileTab::signOut() {
    // Going home waits for the logout to call back, so the tab stays on screen until then.
    authProvider().logout(this, [this] { goTo(this, routes::home()); });
}

}  // namespace zarvel::app
