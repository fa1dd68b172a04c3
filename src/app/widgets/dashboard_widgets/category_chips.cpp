#include "app/widgets/dashboard_widgets/category_chips.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

#include "app/theme/app_metrics.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/interaction/drag_scroller.h"
#include "toolkit/ui/interaction/keyboard.h"

namespace zarvel::app {

namespace {

constexpr int kTileGap = 10;

// Turns vertical wheel turns over the row into horizontal scrolling only when
// the row can move; otherwise the feed underneath scrolls.
class ChipRowArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* bar = horizontalScrollBar();
        const QPoint angle = event->angleDelta();
        if (std::abs(angle.x()) > std::abs(angle.y()) && bar->maximum() > 0) {
            QScrollArea::wheelEvent(event);
            return;
        }
        event->ignore();
    }
};

}  // namespace

CategoryChips::CategoryChips(const QList<Category>& categories, const QString& selectedKey,
                             std::function<void(const QString&)> onSelected, QWidget* parent)
    : QWidget(parent),
      categories_(categories),
      selected_(selectedKey),
      onSelected_(std::move(onSelected)) {
    setObjectName(QStringLiteral("CategoryChips"));
    tk::keyboard::setArrowGroup(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new ChipRowArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(AppSpacing::pageInset, 2, AppSpacing::pageInset, 2);
    rowLayout->setSpacing(kTileGap);
    const tk::ChipStyle& style = AppStyles::categoryTile();
    for (const Category& category : categories_) {
        auto* chip = new tk::Chip(style, category.label, row);
        chip->setIconName(category.icon);
        chip->setObjectName(QStringLiteral("category_") + category.key);
        chip->setSelected(category.key == selected_);
        chip->setExclusive(true);
        connect(chip, &tk::Chip::clicked, this, [this, key = category.key] {
            setSelectedKey(key);
            if (onSelected_) onSelected_(key);
        });
        rowLayout->addWidget(chip);
        chips_.append(chip);
    }
    rowLayout->addStretch(1);
    scroll_->setWidget(row);
    tk::DragScroller::install(scroll_, Qt::Horizontal);
    const int height = row->sizeHint().height();
    scroll_->setFixedHeight(height);
    layout->addWidget(scroll_);
}

void CategoryChips::setSelectedKey(const QString& key) {
    selected_ = key;
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(categories_[i].key == key);
}

tk::Chip* CategoryChips::chip(const QString& key) const {
    for (int i = 0; i < chips_.size(); ++i)
        if (categories_[i].key == key) return chips_[i];
    return nullptr;
}

}  // namespace zarvel::app
