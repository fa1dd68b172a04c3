// The choice of the app's language, opened from the profile tab's "اللغة" row:
// a dialog with one row per language (its own name, a check on the one in
// force). Choosing a row closes the dialog and reports the language's code;
// Escape, "إغلاق" or a tap outside close it without a choice.
#pragma once

#include "toolkit/ui/dialogs/modal_dialog.h"

namespace zarvel::app {

class SettingsTile;

class LanguageDialog : public tk::ModalDialog {
    Q_OBJECT
public:
    // `current` is the code of the language in force ("ar" or "en").
    LanguageDialog(const QString& current, QWidget* anyWidgetInWindow);

    // The row of `code`, or null.
    SettingsTile* rowOf(const QString& code) const;

signals:
    void chosen(const QString& code);
};

}  // namespace zarvel::app
