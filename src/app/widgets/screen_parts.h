// Small pieces the catalogue pages share: navigation from a widget and a plain
// text label that starts at the reading edge.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace zarvel::app {

// Back, or a page opened on top, through the router the widget lives under.
void goBack(QWidget* from);
void pushRoute(QWidget* from, const QString& path);

// A page of `screen` that starts with a title bar whose back arrow goes back,
// so that every state of a screen (loading, not found, failed) has a way back
// for the mouse. The page's body goes into `*body`, under the bar.
QWidget* pageWithBackBar(QWidget* screen, const QString& title, QVBoxLayout** body);

// Plain text (never markup) in a font and colour, aligned to the start edge also
// when it begins with digits or Latin letters, within the one-line text cap
// (text_cap.h; the label may still wrap what is left over several lines).
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color,
                  QWidget* parent = nullptr);
// As textLabel for multi-line texts (descriptions, addresses): wraps, and is
// cut at the paragraph cap instead.
QLabel* paragraphLabel(const QString& text, const QFont& font, const QColor& color,
                       QWidget* parent = nullptr);
// Replaces a label's text through the cap that suits it: the paragraph cap
// for a wrapping label, else the one-line cap.
void setLabelText(QLabel* label, const QString& text);

}  // namespace zarvel::app
