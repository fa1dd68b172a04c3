// The one cap on shown texts. Texts from outside (a server) can be any length,
// and measuring, laying out and naming them for a screen reader costs in
// proportion: a two-million-character name would stall the window on every
// repaint. Every widget that shows or names a text passes it through here
// first, in its own setter, so no screen has to remember.
//
//   one-line texts (names, titles, labels, chips, buttons)  capLine
//   multi-line texts (descriptions, addresses, messages)    capParagraph
//
// Both cut at a UTF-16 length, never inside a surrogate pair; texts within
// the cap come back as they are (shared, no copy).
#pragma once

#include <QString>

namespace tk::text {

// A few hundred characters is more than any window shows on one line.
constexpr int kMaxLineLength = 500;
// A few thousand: a long description, still cheap to wrap.
constexpr int kMaxParagraphLength = 5000;

inline QString capped(const QString& text, int maxLength) {
    if (text.size() <= maxLength) return text;
    qsizetype end = maxLength;
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

inline QString capLine(const QString& text) {
    return capped(text, kMaxLineLength);
}

inline QString capParagraph(const QString& text) {
    return capped(text, kMaxParagraphLength);
}

}  // namespace tk::text
