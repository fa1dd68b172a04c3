/*
 * Sets a widget in a row between two equal stretches.
 */
#include "toolkit/ui/layout/centred_column.h"

#include <QHBoxLayout>
#include <QWidget>

namespace tk {

QWidget* centredColumn(QWidget* content, int maxWidth) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    content->setMaximumWidth(maxWidth);
    row->addStretch(1);
    // Takes nearly all the width until the maximum stops it; the stretches share the rest.
    row->addWidget(content, 1000);
    row->addStretch(1);
    return holder;
}

}  // namespace tk
