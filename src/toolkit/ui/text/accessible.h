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

}  // namespace tk::accessible
