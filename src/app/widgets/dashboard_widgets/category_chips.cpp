/*
 * Builds a horizontally scrolling row with one chip per category and keeps its selection, tile
 * gaps and edge fades in step with its size and scroll position. A tapped chip moves the selection
 * first and then calls the owner's callback. Resizing the viewport runs fitGaps and then
 * updateFades, and scrolling or moving the row runs updateFades alone, which stores two flags that
 * the EdgeFade overlay reads back when it paints. The chips_ and categories_ lists run in
 * parallel, so the same index in both must mean the same category.
 */
#include "app/widgets/dashboard_widgets/category_chips.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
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
// The narrowest gap the tiles close up to so that the whole row shows.
constexpr int kTightGap = 6;
// How far the fade at a hiding edge reaches into the row.
constexpr int kFadeWidth = 36;

// Turns vertical wheel turns over the row into horizontal scrolling only when
// the row can move; otherwise the feed underneath scrolls.
class ChipRowArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // Only a turn that is more horizontal than vertical reaches the base class, and only while the
    // bar has a range. Anything else, ties included, is ignored, which makes Qt offer the event to
    // the parent widget.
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

// The fades over the row's edges that hide tiles: the feed's background
// fading in towards the edge.
class EdgeFade : public QWidget {
public:
    explicit EdgeFade(const CategoryChips* chips, QWidget* parent)
        : QWidget(parent), chips_(chips) {
        // The overlay covers the whole scroll area, so without this it would take the clicks and
        // drags meant for the chips.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor solid = AppTheme::background;
        const QColor clear = AppTheme::withOpacity(solid, 0);
        // The first argument is the solid edge and the second the clear end, in either direction.
        // For a width of 400 the right fade runs from 400 to 364, and std::min picks 364 as the
        // left side of the filled rectangle.
        auto fade = [&](qreal from, qreal to) {
            QLinearGradient gradient(from, 0, to, 0);
            gradient.setColorAt(0, solid);
            gradient.setColorAt(1, clear);
            painter.fillRect(QRectF(std::min(from, to), 0, kFadeWidth, height()), gradient);
        };
        if (chips_->fadesLeft()) fade(0, kFadeWidth);
        if (chips_->fadesRight()) fade(width(), width() - kFadeWidth);
    }

private:
    const CategoryChips* chips_;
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
    row_ = row;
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
        // The key is captured by value because the loop's reference is gone when the click comes.
        // The selection changes before the callback runs, so a callback that reads selectedKey()
        // gets the new key.
        connect(chip, &tk::Chip::clicked, this, [this, key = category.key] {
            setSelectedKey(key);
            if (onSelected_) onSelected_(key);
        });
        rowLayout->addWidget(chip);
        chips_.append(chip);
    }
    // Takes the width left over when the tiles are narrower than the row, so that they stay
    // together at the start side.
    rowLayout->addStretch(1);
    scroll_->setWidget(row);
    // After setWidget(), which turns the fill on: the row lies on the feed.
    row->setAutoFillBackground(false);
    tk::DragScroller::install(scroll_, Qt::Horizontal);
    // Measured after the chips are in the layout, since the fixed height of the scroll area comes
    // from theirs plus the margins.
    const int height = row->sizeHint().height();
    scroll_->setFixedHeight(height);
    layout->addWidget(scroll_);
    // Must exist before the bar's signals are connected, because updateFades() calls it without a
    // null check.
    fade_ = new EdgeFade(this, this);
    QScrollBar* bar = scroll_->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &CategoryChips::updateFades);
    connect(bar, &QScrollBar::rangeChanged, this, &CategoryChips::updateFades);
    scroll_->viewport()->installEventFilter(this);
    row->installEventFilter(this);
}

// The overlay is in no layout, so it has to follow the scroll area's geometry by hand, and it is
// raised to paint over the chips.
void CategoryChips::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fade_->setGeometry(scroll_->geometry());
    fade_->raise();
}

// Only watches: the events go on to their widgets. Gaps are fitted before the fades are worked
// out, since a new gap moves the tiles.
bool CategoryChips::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        fitGaps();
        updateFades();
    }
    // The scroll area places the row after its range changes.
    if (watched == row_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateFades();
    return QWidget::eventFilter(watched, event);
}

// Picks the gap between tiles from the viewport's width. With nine tiles totalling 700 pixels
// there are 8 gaps, needing 780 at the normal gap and 748 at the tight one. A room of 760 gives
// (760 - 700) / 8 = 7, rounded down so the row still fits. A room of 740 is too small even for the
// tight gap, so the normal 10 stays and the row scrolls.
void CategoryChips::fitGaps() {
    auto* rowLayout = static_cast<QHBoxLayout*>(row_->layout());
    const QMargins margins = rowLayout->contentsMargins();
    const int room = scroll_->viewport()->width() - margins.left() - margins.right();
    int tiles = 0;
    for (const tk::Chip* chip : chips_) tiles += chip->sizeHint().width();
    // This is -1 without chips and 0 for a single one; the gaps > 0 test below keeps both away
    // from the division.
    const int gaps = static_cast<int>(chips_.size()) - 1;
    int gap = kTileGap;
    // Closer tiles rather than a hidden one, while the gap stays readable.
    if (gaps > 0 && tiles + gaps * kTileGap > room && tiles + gaps * kTightGap <= room)
        gap = (room - tiles) / gaps;
    if (rowLayout->spacing() == gap) return;
    rowLayout->setSpacing(gap);
    rowLayout->activate();  // the tiles move now, for the fades
}

// Compares each chip with the viewport in the viewport's own coordinates, so the scroll offset is
// already counted. The edges are the physical left and right in both layout directions.
void CategoryChips::updateFades() {
    const QWidget* viewport = scroll_->viewport();
    bool left = false;
    bool right = false;
    for (const tk::Chip* chip : chips_) {
        const QRect shown(chip->mapTo(viewport, QPoint()), chip->size());
        left = left || shown.left() < 0;
        // QRect::right() is the last pixel inside, so a chip at 200 that is 100 wide ends at 299
        // and still counts as fully shown in a viewport of 300.
        right = right || shown.right() >= viewport->width();
    }
    if (left == fadeLeft_ && right == fadeRight_) return;
    fadeLeft_ = left;
    fadeRight_ = right;
    fade_->update();
}

// Does not call onSelected_; only a click does. A key that no category has is still stored, and
// leaves all chips unselected.
void CategoryChips::setSelectedKey(const QString& key) {
    selected_ = key;
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(categories_[i].key == key);
}

// Gives the first chip whose category has this key, or null when none does, so callers must check
// the result.
tk::Chip* CategoryChips::chip(const QString& key) const {
    for (int i = 0; i < chips_.size(); ++i)
        if (categories_[i].key == key) return chips_[i];
    return nullptr;
}

}  // namespace zarvel::app
