// The reading order of mixed texts. An Arabic line that holds a left-to-right
// run (a number with its K or M, "#" and an id, a path, an e-mail address) is
// drawn by the bidirectional algorithm, which mirrors the run's neutral
// characters and, when the line starts with the run, lays the whole line out
// left to right. Every such text is put together here instead:
//
//   readingOrder({price, unit})          // "3M" "ج/سنة"  -> reads 3M, then ج/سنة
//   readingOrder({QStringLiteral("متجر"), QStringLiteral("#") + id})
//   leftToRight(path)                    // "/station/1" stays as typed
//
// The results carry Unicode direction marks (an isolate around each run, a
// right-to-left mark in front) and are plain text for any label or painter.
// When the application reads left to right, lines read from the left and the
// right-to-left parts are the isolated runs.
#pragma once

#include <QString>
#include <QStringList>

namespace tk::text {

// `run` kept whole and left to right inside any line, as typed.
QString leftToRight(const QString& run);

// `parts` joined by `separator` into one line that reads in the application's
// direction (right to left in Arabic) from the first part to the last, whatever
// the parts start with; a part of the other direction is kept whole as a run.
QString readingOrder(const QStringList& parts, const QString& separator = QStringLiteral(" "));

// True when `text` holds a right-to-left letter (Arabic, Hebrew, ...).
bool hasRightToLeftLetter(const QString& text);

// `text` without the direction marks this file adds: what a reader or a test compares.
QString withoutDirectionMarks(const QString& text);

}  // namespace tk::text
