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

}  // namespace tk::accessible
