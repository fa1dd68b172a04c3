// Accessible roles for custom-painted widgets that are not Qt controls, so a
// screen reader (and tests driven through the accessibility interface) can
// find and press them.
#pragma once

#include <QAccessible>

class QWidget;

namespace tk::accessible {

// Gives `widget` a role. With `pressable`, the interface offers the press action,
// which invokes the widget's `click()` slot.
void setRole(QWidget* widget, QAccessible::Role role, bool pressable = false);

}  // namespace tk::accessible
