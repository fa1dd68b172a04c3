// The feed's row of category tiles. Every tile can be reached: where the row
// is narrower than its tiles it scrolls (drag, wheel, the arrow keys bring the
// focused tile into view) and fades at each edge that hides tiles; where all
// of them fit with a narrower gap, they share the row's width.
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
    // The edges (left, right) that hide tiles now, where the row fades.
    bool fadesLeft() const { return fadeLeft_; }
    bool fadesRight() const { return fadeRight_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitGaps();
    void updateFades();

    QList<Category> categories_;
    QString selected_;
    std::function<void(const QString&)> onSelected_;
    QList<tk::Chip*> chips_;
    QScrollArea* scroll_;
    QWidget* row_;
    QWidget* fade_;
    bool fadeLeft_ = false;
    bool fadeRight_ = false;
};

}  // namespace zarvel::app
