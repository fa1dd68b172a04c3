// A text looked up in the installed translations each time it is read, for a
// constant that is made before any translation is installed, or that must follow
// a change of language:
//
//   const tk::TranslatedText kTitle{"StationsTab", QT_TRANSLATE_NOOP("StationsTab", "المحطات")};
//   title->setText(kTitle);    // the text in the language in force now
#pragma once

#include <QCoreApplication>
#include <QString>

namespace tk {

struct TranslatedText {
    const char* context;
    const char* source;

    QString toString() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return toString(); }
};

}  // namespace tk
