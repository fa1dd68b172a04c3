/*
 * Builds a row of checkable buttons that paint their own icon and label, over a background with a
 * shadow strip on top. A click on a button travels out as tapped with its index and changes
 * nothing here; the selection moves only when setCurrentIndex is called, which checks one button
 * and unchecks the others. Painting then reads the checked state to pick colour, font and icon.
 */
#include "toolkit/ui/controls/bottom_navigation_bar.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {

class NavigationItem : public QAbstractButton {
public:
    NavigationItem(const BottomNavigationItem& item, const BottomNavigationBarStyle& style,
                   QWidget* parent)
        : QAbstractButton(parent), item_(item), style_(style) {
        setText(text::capLine(item.label));
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // A page tab, as the home shell's bar has them; the checked one is selected.
        accessible::setRole(this, QAccessible::PageTab, true);
        setAccessibleName(text());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const QColor color = selected ? style_.selected : style_.unselected;
        const QFont& font = selected ? style_.selectedLabelFont : style_.labelFont;
        const QFontMetrics metrics(font);
        // Icon, a gap of 4 and the label are centred as one block. With height 56, icon 24 and
        // label height 16, total is 44, top is 6 and the label starts at 34.
        const int total = style_.iconSize + 4 + metrics.height();
        const int top = (height() - total) / 2;
        const QString name =
            selected && !item_.selectedIcon.isEmpty() ? item_.selectedIcon : item_.icon;
        icon::paint(
            painter,
            QRectF((width() - style_.iconSize) / 2.0, top, style_.iconSize, style_.iconSize), name,
            color, selected ? IconVariant::filled : IconVariant::outlined);
        painter.setFont(font);
        painter.setPen(color);
        const QRect labelRect(2, top + style_.iconSize + 4, width() - 4, metrics.height());
        painter.drawText(labelRect, Qt::AlignCenter,
                         text::elided(this, font, text(), labelRect.width()));
        if (hasFocus()) {
            painter.setPen(QPen(style_.selected, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 8, 8);
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter click at once on key press; other keys, such as Space, keep the base
        // class handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    // The bar's owner decides the selection.
    void nextCheckState() override {}

private:
    BottomNavigationItem item_;
    // Bound to the bar's own style_ member, not to the constructor argument, so it stays valid
    // while the bar is alive to show its items.
    const BottomNavigationBarStyle& style_;
};

}  // namespace

BottomNavigationBar::BottomNavigationBar(const BottomNavigationBarStyle& style,
                                         const QList<BottomNavigationItem>& items, QWidget* parent)
    : QWidget(parent), style_(style), items_(items) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The strip above the bar is not filled in paintEvent, so whatever lies behind the widget
    // shows through around the shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new NavigationItem(items_[i], style_, this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit tapped(i); });
        buttons_.append(button);
    }
    // With an empty item list this returns early and currentIndex stays 0, although item(0) is
    // then null.
    setCurrentIndex(0);
}

QAbstractButton* BottomNavigationBar::item(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

// An index out of range leaves the selection as it was. No signal is emitted, so an owner may call
// this from its tapped handler without causing a loop.
void BottomNavigationBar::setCurrentIndex(int index) {
    if (index < 0 || index >= count()) return;
    current_ = index;
    for (int i = 0; i < count(); ++i) buttons_[i]->setChecked(i == index);
}

QSize BottomNavigationBar::sizeHint() const {
    // The shadow strip is added to the bar's height: height 56 with a margin of 8 asks for 64, and
    // resizeEvent gives the items the lower 56.
    return {count() * 80, style_.height + style_.shadowMargin};
}

void BottomNavigationBar::resizeEvent(QResizeEvent*) {
    const int n = count();
    if (n == 0) return;
    const QRect bar(0, style_.shadowMargin, width(), height() - style_.shadowMargin);
    for (int i = 0; i < n; ++i) {
        // Edges are computed from the full width rather than by adding up a rounded item width, so
        // neighbours share an edge and the last one ends at the border. Width 100 with 3 items
        // gives edges 0, 33, 66 and 100.
        const int left = width() * i / n;
        const int right = width() * (i + 1) / n;
        const QRect logical(left, bar.top(), right - left, bar.height());
        // The rectangles are worked out left to right, then flipped here for right-to-left
        // layouts, which puts item 0 at the right.
        buttons_[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
    }
}

void BottomNavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bar(0, style_.shadowMargin, width(), height() - style_.shadowMargin);
    if (style_.shadowMargin > 0) {
        // Only the part of the shadow above the bar shows.
        painter.save();
        painter.setClipRect(QRectF(0, 0, width(), style_.shadowMargin));
        shadow::paintRoundedRect(painter, bar, 0, style_.shadow);
        painter.restore();
    }
    painter.fillRect(bar, style_.background);
    if (style_.topLine.alpha() > 0)
        painter.fillRect(QRectF(0, bar.top(), width(), 1), style_.topLine);
}

}  // namespace tk
