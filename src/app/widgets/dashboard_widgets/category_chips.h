// The feed's row of category tiles.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "app/widgets/dashboard_widgets/feed_categories.h"

class QScrollArea;

namespace tk {
class Chip;
}

namespace zarvel::app {

// The row of category tiles; tapping one reports its key.
class CategoryChips : public QWidget {
    Q_OBJECT
public:
    CategoryChips(const QList<Category>& categories, const QString& selectedKey,
                  std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    void setSelectedKey(const QString& key);
    QString selectedKey() const { return selected_; }
    tk::Chip* chip(const QString& key) const;

private:
    QList<Category> categories_;
    QString selected_;
    std::function<void(const QString&)> onSelected_;
    QList<tk::Chip*> chips_;
    QScrollArea* scroll_;
};

}  // namespace zarvel::app
