// The categories of the feed's category row.
#pragma once

#include <QList>
#include <QString>
#include "toolkit/core/translated_text.h"

namespace zarvel::app {

struct Category {
    QString key;
    tk::TranslatedText label;
    QString icon;
};

// The nine categories of the feed, in order.
const QList<Category>& feedCategories();

}  // namespace zarvel::app
