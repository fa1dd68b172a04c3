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
class TitleBar;
}  // namespace tk

namespace zarvel::app {

// Lays `page` out as a title bar (returned) over a body that fills the rest;
// the body is added by the caller to `*body`.
tk::TitleBar* consolePage(QWidget* page, const QString& title, QVBoxLayout** body);

// A vertically scrolling area whose column (returned in `*column`) is centred
// and at most a readable width wide, inset from the window's edges. `name` is
// what a screen reader says for it.
QScrollArea* scrollingColumn(const QString& name, QVBoxLayout** column);

// A card with the glass look and a row layout inside (icon, texts, trailing).
tk::Card* glassCard();

}  // namespace zarvel::app
