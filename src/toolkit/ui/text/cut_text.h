// Texts painted shorter than they are. A widget that cuts a text with an
// ellipsis says so here while it paints: the cut text shows whole in the
// widget's tooltip (its accessible name when it has one), and the widget keeps
// a record of how much wider each cut text would be whole, which layout checks
// read to find texts cut while their container had room.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace tk::text {

// tk::text::elided(font, text, available), recorded on `owner`.
QString elided(QWidget* owner, const QFont& font, const QString& text, int available);

// Records by hand that `owner` shows `text` whole (`missing` 0) or cut, short by
// `missing` pixels; for texts cut some other way than by elided().
void recordCut(QWidget* owner, const QString& text, int missing);

// The widest any text of `widget` is short by now (0 when none is cut).
int cutShortfall(const QWidget* widget);

}  // namespace tk::text
