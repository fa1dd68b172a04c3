// Scrolling by keys for pages whose scroll area takes no focus of its own:
// page up and down, the arrows, home and end, pressed while a control outside
// the scrolled content (a title bar's back arrow, a bottom bar) has the focus,
// reach the page's key handler, which hands them here.
#pragma once

class QAbstractScrollArea;
class QKeyEvent;

namespace tk {

// Scrolls `area` vertically for a scrolling key; true when the key was one.
bool scrollByKey(QAbstractScrollArea* area, const QKeyEvent* event);

}  // namespace tk
