// Small pieces the screens share: plain text labels that start at the reading
// edge, and the theme's text field.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tk {
class TextField;
}

namespace zarvel::app {

// Plain text (never markup) in a font and colour, aligned to the start edge also
// when it begins with digits or Latin letters, within the one-line text cap
// (text_cap.h; the label may still wrap what is left over several lines).
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color,
                  QWidget* parent = nullptr);
// As textLabel for multi-line texts (descriptions, addresses): wraps, and is
// cut at the paragraph cap instead.
QLabel* paragraphLabel(const QString& text, const QFont& font, const QColor& color,
                       QWidget* parent = nullptr);
// A label in one of the theme's text styles (or a pixel size), wrapped and centred.
QLabel* makeText(const QString& text, const QFont& font, const QColor& color,
                 QWidget* parent = nullptr, Qt::Alignment alignment = Qt::AlignCenter);

// Makes a text a sighted user reads (a price, a fact's tile, a paragraph) a Tab
// stop, so that a screen reader following the focus reaches it in reading
// order; a ring shows around it after the keyboard only.
void makeReadable(QWidget* widget);
// A text field with a hint, a leading icon and the theme's look.
tk::TextField* makeField(const QString& hint, const QString& iconName, QWidget* parent = nullptr);

// Replaces a label's text through the cap that suits it: the paragraph cap
// for a wrapping label, else the one-line cap.
void setLabelText(QLabel* label, const QString& text);

}  // namespace zarvel::app
