// The categories of the feed's category row.
#pragma once

#include <QList>
#include <QString>

namespace zarvel::app {

struct Category {
    QString key;
    QString label;
    QString icon;
};

// The nine categories of the feed, in order.
const QList<Category>& feedCategories();

}  // namespace zarvel::app
