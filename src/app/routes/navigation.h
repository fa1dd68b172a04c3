// Navigation from a widget, through the router it lives under: the three
// operations of the route map. Nothing happens for a widget outside a router.
#pragma once

class QString;
class QWidget;

namespace zarvel::app {

// The location becomes `path`: its screens replace what was shown.
void goTo(QWidget* from, const QString& path);
// `path` opens on top; back returns.
void open(QWidget* from, const QString& path);
// Closes the top screen.
void goBack(QWidget* from);

// The sign-in screen in place of the current one; the location it replaces is
// kept, so that leaving sign-in returns there.
void goToSignIn(QWidget* from);
// Leaves the sign-in screen without signing in: back when it was opened on
// top, else to where goToSignIn came from, else the home feed.
void leaveSignIn(QWidget* from);

}  // namespace zarvel::app
