// Equal texts of one long reply held once. The stations of a long list repeat
// their cities, governorates, opening hours and services (and, where they were
// entered from a template, their descriptions and addresses); each copy read
// on its own costs an allocation and its characters, per record.
//
//   TextPool pool;
//   for (...) station.city = pool.intern(text(json, "city"));
//
// The pool keeps its own references only while it lives: the records share the
// texts afterwards through Qt's implicit sharing.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace zarvel::app {

class TextPool {
public:
    // The first text equal to `text` that this pool met, or `text` itself.
    QString intern(const QString& text);
    // The same for a list: its items, then the list as a whole.
    QStringList intern(const QStringList& texts);

private:
    QSet<QString> texts_;
    QSet<QStringList> lists_;
};

}  // namespace zarvel::app
