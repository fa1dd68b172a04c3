/*
 * Keeps the process's single language choice and the translators that go with it. install() is the
 * one place that changes this state, and the other functions derive their answers from the stored
 * code. That code is always one of the two supported ones, because install() replaces anything
 * else before storing it.
 */
#include "app/config/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace zarvel::app {

// The English translation, compiled from translations/zarvel_en.ts at build time.
extern const unsigned char kEnglishTranslation[];
extern const int kEnglishTranslationSize;

namespace language {
namespace {

struct Installed {
    QString code = QString::fromLatin1(kArabic);
    std::unique_ptr<QTranslator> app;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed() {
    static Installed state;
    return state;
}

// Qt does not own installed translators, so they live in Installed and are taken out of the
// application before being destroyed.
void remove(std::unique_ptr<QTranslator>& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

}  // namespace

// The match is exact: "EN" or "en_US" is not supported.
bool isSupported(const QString& code) {
    return code == QLatin1String(kArabic) || code == QLatin1String(kEnglish);
}

QString current() {
    return installed().code;
}

bool isEnglish() {
    return current() == QLatin1String(kEnglish);
}

QLocale locale(const QString& code) {
    if (code == QLatin1String(kEnglish)) return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(QLocale::Arabic, QLocale::Egypt);
}

QLocale locale() {
    return locale(current());
}

QByteArray acceptLanguage() {
    return current().toLatin1();
}

void install(const QString& code) {
    Installed& state = installed();
    state.code = isSupported(code) ? code : QString::fromLatin1(kArabic);
    QLocale::setDefault(locale(state.code));
    remove(state.app);
    remove(state.qt);
    // Without an application the code and default locale have still changed, but no translator is
    // installed.
    if (!QCoreApplication::instance()) return;
    if (state.code == QLatin1String(kEnglish)) {
        auto app = std::make_unique<QTranslator>();
        // QTranslator uses this data in place without copying it, which works because the array
        // lasts as long as the program.
        if (app->load(kEnglishTranslation, kEnglishTranslationSize)) {
            QCoreApplication::installTranslator(app.get());
            state.app = std::move(app);
        }
    }
    // Qt's texts for its standard controls (the Windows build ships none).
    auto qt = std::make_unique<QTranslator>();
    // If no file is found, qt is destroyed at the end of the function and state.qt stays empty.
    if (qt->load(locale(state.code), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        state.qt = std::move(qt);
    }
}

}  // namespace language
}  // namespace zarvel::app
