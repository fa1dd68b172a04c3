// Text measuring that agrees with painting: integer advances of shaped (Arabic)
// text can come out a pixel short of what eliding needs, which cut labels that fit.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace tk::text {

// Texts from outside (a server) can be any length and layout cost grows with it:
// shown texts are cut to this many UTF-16 units first, never inside a surrogate pair.
constexpr int kMaxShownLength = 4000;

inline QString capped(const QString& text, int maxLength = kMaxShownLength) {
    if (text.size() <= maxLength) return text;
    int end = maxLength;
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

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
