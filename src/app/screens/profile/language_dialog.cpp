/*
 * Builds one settings row per language from a small table and marks the one in force. A tap emits
 * `chosen` and then accepts the dialog, while the close button rejects it without a signal.
 */
#include "app/screens/profile/language_dialog.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "app/config/language.h"
#include "app/screens/profile/settings_tile.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/controls/button.h"

namespace zarvel::app {

LanguageDialog::LanguageDialog(const QString& current, QWidget* anyWidgetInWindow)
    : tk::ModalDialog(AppStyles::dialog(), QCoreApplication::translate("LanguageDialog", "اللغة"),
                      anyWidgetInWindow) {
    setObjectName(QStringLiteral("LanguageDialog"));
    // Each language by its own name, whatever the language in force.
    const struct {
        const char* code;
        QString name;
    } languages[] = {
        {language::kArabic, QCoreApplication::translate("LanguageDialog", "العربية")},
        {language::kEnglish, QCoreApplication::translate("LanguageDialog", "English")},
    };
    auto* list = new SettingsSection(QString());
    for (const auto& entry : languages) {
        const QString code = QString::fromLatin1(entry.code);
        // A code that matches no row leaves every row unchecked.
        const bool selected = code == current;
        auto* row = new SettingsTile(
            QStringLiteral("language"), entry.name,
            [this, code] {
                // Emitted before accept(), so a directly connected listener runs while the dialog
                // is still open.
                emit chosen(code);
                accept();
            },
            std::nullopt,
            selected ? QStringLiteral("check") : QStringLiteral("radio_button_unchecked"));
        // Gives names such as "language_ar", which rowOf searches for; the two prefixes must stay
        // alike.
        row->setObjectName(QStringLiteral("language_") + code);
        // Says in words what the check icon shows, for assistive tools; other rows get an empty
        // description.
        row->setAccessibleDescription(
            selected ? QCoreApplication::translate("LanguageDialog", "محدد") : QString());
        list->addTile(row);
    }
    contentLayout()->addWidget(list);
    auto* close = new tk::Button(AppStyles::textButton(),
                                 QCoreApplication::translate("LanguageDialog", "إغلاق"));
    close->setObjectName(QStringLiteral("close"));
    addAction(close, Rejected);
}

SettingsTile* LanguageDialog::rowOf(const QString& code) const {
    // The search covers nested children, so it finds a row inside its section.
    return findChild<SettingsTile*>(QStringLiteral("language_") + code);
}

}  // namespace zarvel::app
