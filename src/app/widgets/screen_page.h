// The frame every screen opened on top stands on, built the one way: the page
// scaffold with the theme's title bar, the back arrow ("رجوع") that goes back,
// and the screen's content column; and the state stack with the theme's looks.
//
//   tk::PageScaffold* page = addScreenPage(this, QStringLiteral("الإشعارات"));
//   page->contentLayout()->addWidget(...);
#pragma once

#include <QString>

#include "app/theme/app_metrics.h"

class QWidget;

namespace tk {
class PageScaffold;
class StateStack;
class TitleBar;
class VirtualList;
}  // namespace tk

namespace zarvel::app {

enum class Back { shown, hidden };

// A page scaffold filling `screen` (which gets the window background), with
// the back arrow unless hidden, and a content column at most `columnWidth` wide.
tk::PageScaffold* addScreenPage(QWidget* screen, const QString& title, Back back = Back::shown,
                                int columnWidth = AppWidth::column);

// The back arrow on a title bar of the screen's own (a collapsing header's):
// shown, and going back.
void showBackArrow(tk::TitleBar* bar, QWidget* screen);

// For a screen whose title comes with its loaded content: gives that title the
// focus, so that a reader says where the user is; while the screen still
// slides in, the router does so once it is in place instead.
void focusLoadedTitle(QWidget* screen);

// A state stack with the theme's looks and the retry button's label.
tk::StateStack* makeStateStack(QWidget* parent = nullptr);

// A long list in the app's look: rows in the content column between the
// page's side insets, over the screen's own background; `top` and `bottom`
// the room above the first row and under the last, `spacing` between rows.
tk::VirtualList* makeListView(int top, int bottom, int spacing = AppSpacing::listGap);

}  // namespace zarvel::app
