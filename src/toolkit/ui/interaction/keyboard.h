// The keyboard across the whole application, in one place instead of in every
// screen:
//   - Tab and Shift+Tab follow reading order (top to bottom, and from the start
//     edge within a row), whatever order the widgets were created in, within
//     the innermost focus scope (a window, or a dialog drawn inside it);
//   - a widget that gets the focus from the keyboard is scrolled into view in
//     every scroll area and pager around it;
//   - Enter presses the focused button (or pressable widget);
//   - the arrow keys move between the controls of an arrow group (tab bars,
//     chip rows, grids, lists) towards the arrow's side; among exclusive
//     choices (tabs) they also choose.
#pragma once

#include <QList>

class QWidget;

namespace tk::keyboard {

// A widget that shows one of several pages (a pager) implements this, so that a
// widget getting the focus from the keyboard is turned into view, and Tab visits
// the controls on its pages rather than stopping at the pager itself.
class Pager {
public:
    // Shows the page holding `widget` (a page or inside one), when it is not shown.
    virtual void turnTo(QWidget* widget) = 0;

protected:
    ~Pager() = default;
};

// Installs the behaviour on the application; once is enough.
void install();

// True when the user's last input was a key rather than the pointer (a press,
// a wheel turn, a touch), as far as the installed behaviour has seen. Qt moves
// the focus on its own with a Tab reason — to the next control when the
// focused one hides, as a screen closing does — so a keyboard reason alone
// does not say that the keyboard is in use.
bool keyboardInUse();

// Tab cycles within `widget` while the focus is inside it.
void setFocusScope(QWidget* widget);
// The arrow keys move between the focus stops inside `widget`.
void setArrowGroup(QWidget* widget);

// Where `widget` reads among siblings that lie over one another (a page's
// layers: a title bar over a header over the scrolling content, a bar floating
// at the bottom), whose places say nothing of their order: a lower rank reads
// first. Siblings without a rank, or of the same rank, read by their places.
void setReadingRank(QWidget* widget, int rank);

// Marks a button whose own arrow handling hands the keys on to its parent
// (a card in a list) rather than moving the focus along the creation order.
// At the edge of an arrow group such a widget lets the key go on.
void setArrowsPassOn(QWidget* widget, bool passOn);

// The innermost focus scope holding `widget`.
QWidget* scopeOf(QWidget* widget);
// The controls Tab visits inside `scope`, in reading order.
QList<QWidget*> focusChain(QWidget* scope);
// Scrolls the scroll areas and pagers around `widget` so that it is in view.
void reveal(QWidget* widget);

}  // namespace tk::keyboard
