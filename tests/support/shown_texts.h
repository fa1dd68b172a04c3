// What a screen shows as text, for tests that look for a message: the labels
// and paragraphs under a widget that are visible with it.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include "toolkit/ui/text/paragraph.h"

namespace zarvel::testing {

inline bool showsText(const QWidget* root, const QString& text) {
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root)) continue;
        if (auto* label = qobject_cast<const QLabel*>(widget); label && label->text() == text)
            return true;
        if (auto* paragraph = qobject_cast<const tk::Paragraph*>(widget);
            paragraph && paragraph->text() == text)
            return true;
    }
    return false;
}

}  // namespace zarvel::testing
