// The size a widget asks for within the fixed or minimum sizes its owner set;
// unlike QWidgetItem, also for a child that is not shown yet.
#pragma once

#include <QWidget>

namespace tk {

inline QSize constrainedSizeHint(const QWidget* widget) {
    QSize hint = widget->sizeHint();
    if (!hint.isValid()) hint = widget->minimumSize();
    return hint.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

}  // namespace tk
