// A text a sighted user reads and nobody presses (a price, a fact's tile, a
// paragraph, a status) made a Tab stop, so that a screen reader following the
// focus reaches it in reading order and says it; a keyboard user sees a ring
// around it, only while the keyboard put the focus there.
//
//   tk::setReadingStop(priceLabel, AppStyles::readingRing());
#pragma once

#include "toolkit/ui/style.h"

class QWidget;

namespace tk {

// A pressable switched off (a display chip) draws its own ring; any other
// widget gets one drawn around it.
void setReadingStop(QWidget* widget, const FocusRingStyle& ring);

}  // namespace tk
