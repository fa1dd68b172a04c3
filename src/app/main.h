// The module's entry point: prepares the toolkit (fonts, locale, direction,
// theme), installs the state container and shows ZarvelApp in the engine's view.
// The exported C symbols (module_exports.cpp) unpack the engine's context for it.
#pragma once

#include <QString>

class QWidget;

namespace tk {
class Router;
}

namespace zarvel::app {

// Runs the application in `view` with the fonts under `assetsPath`. Returns 0
// when the application is up. The platform services are registered before
// (registerAppServices, or registerHostServices at the module's boundary).
int runModule(QWidget* view, const QString& assetsPath);

// The window-wide preparation, shared with the capture tool and the tests:
// fonts from `assetsPath`/fonts, the settings' language with its locale, direction
// and Qt's texts for standard controls, the dark theme.
void prepareApplication(const QString& assetsPath);
// The same in two steps: what the first frame needs, and what can follow it
// (the fonts the splash does not use). The splash's own fonts
// come with the first step, or with the second when the first frame draws no text
// (`splashFontsFirst` false).
void prepareFirstFrame(const QString& assetsPath, bool splashFontsFirst = true);
void prepareRest(const QString& assetsPath, bool splashFontsFirst = true);

// Makes `code` ("ar" or "en") the language in force: the app's and Qt's
// translations, the default locale and the layout direction. Screens built after
// it speak it.
void applyLanguage(const QString& code);
// The user's choice of language, applied at once: the settings (and their file)
// say `code` from now on, and when it is not the language in force, `router`
// builds its open screens again in it. Returns an error text when the file could
// not be written (the choice still holds for this run), or empty.
QString switchLanguage(tk::Router& router, const QString& code);

// Reads the settings (the user's file and the environment), makes them current
// and trusts ca_file's authority. Returns a readable error, or empty.
QString loadSettings();

// The module's own platform services (secure storage, URL launcher), each tried
// on its own; a failure prints one line naming the service and goes on. A store
// already in place (a test's) is kept.
void registerAppServices();

}  // namespace zarvel::app
