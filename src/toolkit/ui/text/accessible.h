// Accessible roles for custom-painted widgets that are not Qt controls, so a
// screen reader (and tests driven through the accessibility interface) can
// find and press them; and the names and descriptions a reader speaks, kept
// within the text cap (names are often built from outside texts).
#pragma once

#include <QAccessible>

class QString;
class QWidget;

namespace tk::accessible {

// Gives `widget` a role. With `pressable`, the interface offers the press action,
// which invokes the widget's `click()` slot.
void setRole(QWidget* widget, QAccessible::Role role, bool pressable = false);

// Name and role may be set in either order.
void setName(QWidget* widget, const QString& name);                // one-line cap
void setDescription(QWidget* widget, const QString& description);  // paragraph cap

// From the first call on, the text-change events of a line edit whose echo
// mode hides its text carry one mask character per typed character instead of
// the text itself, so a reader that echoes typed text never hears a secret.
// Every other event passes unchanged, to the update handler installed before
// (if any) or to the platform's accessibility. Calls after the first do nothing.
void maskSecretTextEvents();

// The selected one of a set (a tab): the state a reader announces.
void setSelected(QWidget* widget, bool selected);

// A heading a reader lists and jumps to (a section's title), named `name`.
void setHeading(QWidget* widget, const QString& name);

// Marks a heading as its screen's title: where a navigation puts the focus, so
// that a reader says where the user is. The first shown one under `page`, or null.
void setScreenTitle(QWidget* widget);
QWidget* screenTitleIn(const QWidget* page);

// For a screen whose title comes with its content: whether the focus is on one
// of the page's controls (not on its title, a container, or nowhere), taken
// before the content changes; if not, the new title takes the focus after it,
// so a reader hears where the user is.
bool focusOnControlIn(const QWidget* page);
void focusScreenTitle(QWidget* page);

// Makes a reader say `text` now, without moving the focus (a result count, a
// form's first error, a confirmation): for changes that are not a navigation.
void announce(QWidget* widget, const QString& text);

}  // namespace tk::accessible
