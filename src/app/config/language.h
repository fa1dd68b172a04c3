// The language the app is shown in: Arabic (the default) or English. One
// language for the whole process at a time; switching it installs the other
// translations, and the screens are built again by whoever shows them.
//
//   language::install(QStringLiteral("en"));   // translations, locale
//   language::current();                       // "en"
//   language::locale();                        // en_US: month and day names
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace zarvel::app::language {

inline constexpr char kArabic[] = "ar";
inline constexpr char kEnglish[] = "en";

bool isSupported(const QString& code);
// The language in force: "ar" until install() chose another.
QString current();
bool isEnglish();
// Arabic (Egypt) or English (United States).
QLocale locale(const QString& code);
QLocale locale();
// What a request's Accept-Language header says.
QByteArray acceptLanguage();

// Makes `code` the language in force: the app's texts (English from the
// translation built into the module; Arabic is the source text), Qt's own texts
// for standard controls where Qt ships them, and the default locale. An
// unsupported code means Arabic. Needs a QCoreApplication.
void install(const QString& code);

}  // namespace zarvel::app::language
