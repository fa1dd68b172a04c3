/*
 * Builds a settings page whose controls hold no real setting: the constructor sets up the console
 * page, obtains a scrolling column and fills it from top to bottom with switch cards, then
 * tappable cards. Both row builders lay out an icon, a stretched label and a trailing widget in a
 * card of one shared height, and append the switch or the card to switches_ or links_, so those
 * lists follow the order on screen. A changed switch goes back to its fixed value through a timer,
 * and nothing is stored or sent.
 */
#include "app/screens/admin/admin_settings_tab.h"
#include "app/theme/app_metrics.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/screens/admin/console_parts.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/motion.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"

namespace zarvel::app {
namespace {

constexpr int kIcon = 24;
constexpr int kChevron = 20;
// Switch rows and link rows alike, as tall as the profile's menu rows.
constexpr int kRowHeight = 56;

// A row card `kRowHeight` tall on screen, its shadow's margins aside.
void setRowHeight(tk::Card* card) {
    // The widget's height includes the room its shadow needs, so that room is added on top. With
    // margins of 4 above and 8 below, the widget is fixed at 56 + 4 + 8 = 68 and the visible card
    // stays 56 tall.
    const QMargins shadow = card->cardStyle().margins;
    card->setFixedHeight(kRowHeight + shadow.top() + shadow.bottom());
}

}  // namespace

AdminSettingsTab::AdminSettingsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminSettingsTab"));
    tk::PageScaffold* page =
        consolePage(this, QCoreApplication::translate("AdminSettingsTab", "الإعدادات"));
    // scrollingColumn hands back the layout inside the scroll area through this pointer. It is
    // null until the setBody call below has run, so rows can only be added after that.
    QVBoxLayout* column = nullptr;
    page->setBody(
        scrollingColumn(QCoreApplication::translate("AdminSettingsTab", "الإعدادات"), &column));

    column->addWidget(
        _buildSettingSwitch(QCoreApplication::translate("AdminSettingsTab", "وضع الصيانة"),
                            QStringLiteral("build"), false));
    column->addWidget(
        _buildSettingSwitch(QCoreApplication::translate("AdminSettingsTab", "إشعارات النظام"),
                            QStringLiteral("notifications_none"), true));
    column->addWidget(
        _buildSettingSwitch(QCoreApplication::translate("AdminSettingsTab", "الوضع المظلم"),
                            QStringLiteral("dark_mode"), true));
    column->addSpacing(AppSpacing::lg);
    column->addWidget(
        _buildSettingTile(QCoreApplication::translate("AdminSettingsTab", "إدارة المستخدمين"),
                          QStringLiteral("people")));
    // Shown as "اللغات": the row's text names the languages setting.
    column->addWidget(_buildSettingTile(QCoreApplication::translate("AdminSettingsTab", "اللغات"),
                                        QStringLiteral("language")));
    column->addWidget(_buildSettingTile(
        QCoreApplication::translate("AdminSettingsTab", "نسخ احتياطي"), QStringLiteral("backup")));
    column->addWidget(_buildSettingTile(QCoreApplication::translate("AdminSettingsTab", "السجل"),
                                        QStringLiteral("history")));
    column->addWidget(_buildSettingTile(
        QCoreApplication::translate("AdminSettingsTab", "حول التطبيق"), QStringLiteral("info")));
    // Takes the spare height of a tall window, so the rows stay together at the top instead of
    // spreading out.
    column->addStretch(1);
}

QWidget* AdminSettingsTab::_buildSettingSwitch(const QString& label, const QString& icon,
                                               bool fixedValue) {
    tk::Card* card = glassCard();
    setRowHeight(card);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(AppSpacing::lg, AppSpacing::sm, AppSpacing::md, AppSpacing::sm);
    row->setSpacing(AppSpacing::lg);
    row->addWidget(new tk::IconView(icon, kIcon, AppTheme::textMuted, tk::IconVariant::outlined));
    row->addWidget(textLabel(label, AppTheme::font(TextStyle::bodyLarge), AppTheme::textPrimary),
                   1);
    auto* toggle = new tk::Switch(AppStyles::switchStyle());
    toggle->setAccessibleName(label);
    toggle->setChecked(fixedValue);
    // The value is fixed: a change is shown, then undone.
    connect(toggle, &tk::Switch::toggled, toggle, [toggle, fixedValue](bool on) {
        // The reset below makes the switch report once more, this time with the fixed value, and
        // that report ends here. For a switch fixed at false, a tap gives on = true and starts the
        // timer; setChecked(false) then gives on = false and returns, so there is no loop.
        if (on == fixedValue) return;
        // The delay is the switch's own toggle duration, so the change can be seen before it goes
        // back. With toggle as the context object, the call is dropped if the switch is deleted
        // first.
        QTimer::singleShot(AppStyles::switchStyle().toggle.duration(), toggle,
                           [toggle, fixedValue] { toggle->setChecked(fixedValue); });
    });
    row->addWidget(toggle);
    // The icon, label and switch were created without a parent; joining the card's layout makes
    // them the card's children, which then deletes them.
    card->contentLayout()->addLayout(row);
    switches_.append(toggle);
    return card;
}

QWidget* AdminSettingsTab::_buildSettingTile(const QString& label, const QString& icon) {
    tk::Card* card = glassCard();
    card->setTappable(true);
    card->setAccessibleName(label);
    setRowHeight(card);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(AppSpacing::lg, AppSpacing::sm, AppSpacing::lg, AppSpacing::sm);
    row->setSpacing(AppSpacing::lg);
    row->addWidget(new tk::IconView(icon, kIcon, AppTheme::textMuted, tk::IconVariant::outlined));
    row->addWidget(textLabel(label, AppTheme::font(TextStyle::bodyLarge), AppTheme::textPrimary),
                   1);
    // The chevron's name is picked once, while the row is being built, and passed on as a plain
    // string; nothing here picks it again if the layout direction changes later.
    row->addWidget(new tk::IconView(
        tk::Mirror(card).pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left")),
        kChevron, AppTheme::textMuted));
    card->contentLayout()->addLayout(row);
    links_.append(card);
    return card;
}

}  // namespace zarvel::app
