// Text measuring that agrees with painting: integer advances of shaped (Arabic)
// text can come out a pixel short of what eliding needs, which cut labels that fit.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace tk::text {

inline int width(const QFont& font, const QString& text) {
    if (text.isEmpty()) return 0;
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

// `text` unchanged when it fits in `available`, else cut with an ellipsis at its end.
inline QString elided(const QFont& font, const QString& text, int available) {
    if (width(font, text) <= available + 1) return text;
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, available);
}

}  // namespace tk::text
