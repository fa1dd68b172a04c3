// Small pieces the catalogue pages share: navigation from a widget and a plain
// text label that starts at the reading edge.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace zarvel::app {

// Back, or a page opened on top, through the router the widget lives under.
void goBack(QWidget* from);
void pushRoute(QWidget* from, const QString& path);

// Plain text (never markup) in a font and colour, aligned to the start edge also
// when it begins with digits or Latin letters.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color,
                  QWidget* parent = nullptr);

}  // namespace zarvel::app
