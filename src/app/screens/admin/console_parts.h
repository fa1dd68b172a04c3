// Pieces the console pages share: the page frame (title bar over a body), the
// scrolling column that stays readable on wide windows, and the glass rows of
// the dashboard and settings pages.
#pragma once

#include <QColor>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tk {
class Card;
class PageScaffold;
}  // namespace tk

namespace zarvel::app {

// Lays `page` out as a console page: the scaffold (returned) with its title bar
// and no back arrow; the caller gives it its body.
tk::PageScaffold* consolePage(QWidget* page, const QString& title);

// A vertically scrolling area whose column (returned in `*column`) is centred
// and at most a readable width wide, inset from the window's edges. `name` is
// what a screen reader says for it.
QScrollArea* scrollingColumn(const QString& name, QVBoxLayout** column);

// A card with the glass look and a row layout inside (icon, texts, trailing).
tk::Card* glassCard();

}  // namespace zarvel::app
