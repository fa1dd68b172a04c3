// Text measuring that agrees with painting: integer advances of shaped (Arabic)
// text can come out a pixel short of what eliding needs, which cut labels that fit.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cmath>

#include "toolkit/ui/text/text_cap.h"

namespace tk::text {

// Both measure one line, so both apply the one-line cap first (text_cap.h):
// painting code that hands them a raw outside text still pays only for the cap.
inline int width(const QFont& font, const QString& text) {
    if (text.isEmpty()) return 0;
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(capLine(text)))) + 1;
}

// `text` (capped) unchanged when it fits in `available`, else cut with an ellipsis at its end.
inline QString elided(const QFont& font, const QString& text, int available) {
    const QString line = capLine(text);
    if (width(font, line) <= available + 1) return line;
    return QFontMetricsF(font).elidedText(line, Qt::ElideRight, available);
}

}  // namespace tk::text
