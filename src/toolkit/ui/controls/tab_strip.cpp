/*
 * Lays out one checkable button per label and keeps the current index, the checked button and the
 * sliding indicator in step. Clicks, toggles and arrow keys end in setCurrentIndex, which records
 * the old and new index, checks the button, restarts the slide and emits currentChanged. The
 * buttons paint their text and focus ring; the strip paints the background, the bottom line and
 * the indicator, placed between the rectangles of the two indices.
 */
#include "toolkit/ui/controls/tab_strip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {

// One tab: text only; the strip paints the indicator.
class TabButton : public QAbstractButton {
public:
    TabButton(const QString& text, const TabStripStyle& style, QWidget* parent)
        : QAbstractButton(parent), style_(style) {
        setText(text::capLine(text));
        setCheckable(true);
        setAutoExclusive(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        accessible::setRole(this, QAccessible::PageTab, true);
        // Takes the label as it was passed, not the text that went through capLine.
        accessible::setName(this, text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFont& font = isChecked() ? style_.selectedFont : style_.font;
        painter.setFont(font);
        painter.setPen(isChecked() ? style_.selectedText : style_.text);
        // Keeps the text clear of the strip's indicator, so it is centred in the space above it.
        const QRect area = rect().adjusted(4, 0, -4, -style_.indicatorHeight);
        painter.drawText(area, Qt::AlignCenter, text::elided(this, font, text(), area.width()));
        if (hasFocus() && keyboardFocus_) {
            painter.setRenderHint(QPainter::Antialiasing);
            const qreal half = style_.focusRingWidth / 2;
            painter.setPen(QPen(style_.focusRing, style_.focusRingWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half),
                                    style_.focusRingRadius, style_.focusRingRadius);
        }
    }
    // The base class would flip the checked state on a click. Here a click changes nothing by
    // itself: the strip's clicked handler calls setCurrentIndex, which checks the button.
    void nextCheckState() override {}
    void focusInEvent(QFocusEvent* event) override {
        keyboardFocus_ = isKeyboardFocusReason(event->reason());
        QAbstractButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        keyboardFocus_ = false;
        QAbstractButton::focusOutEvent(event);
    }
    // A click on another tab takes the focus from the one that had it: no
    // mark stays on a tab that is not chosen.
    void mousePressEvent(QMouseEvent* event) override {
        // The focus policy is Tab only, so a press does not bring the focus here by itself. It is
        // moved just when a sibling tab holds it, and the mouse reason keeps keyboardFocus_ false,
        // so no ring appears.
        if (QWidget* focused = QApplication::focusWidget();
            focused && focused != this && focused->parentWidget() == parentWidget())
            setFocus(Qt::MouseFocusReason);
        QAbstractButton::mousePressEvent(event);
    }

private:
    // A reference to the strip's own style_, not a copy, so it must not be bound to a temporary.
    const TabStripStyle& style_;
    bool keyboardFocus_ = false;
};

}  // namespace

TabStrip::TabStrip(const TabStripStyle& style, const QStringList& labels, QWidget* parent)
    : QWidget(parent), style_(style) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The tabs are the focus stops; the arrows move between them and choose.
    setFocusPolicy(Qt::NoFocus);
    accessible::setRole(this, QAccessible::PageTabList);
    keyboard::setArrowGroup(this);
    slide_ = new Transition(
        this, [this] { update(); }, 1);
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new TabButton(labels[i], style_, this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { setCurrentIndex(i); });
        // A screen reader selects a tab with its toggle action, which checks the
        // button without a click.
        connect(button, &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on) setCurrentIndex(i);
        });
        tabs_.append(button);
    }
    // This fires toggled, but index 0 already equals current_, so setCurrentIndex returns early
    // and nothing is emitted. The indicator rests on the first tab because from_ and current_ both
    // start at 0.
    if (!tabs_.isEmpty()) tabs_.first()->setChecked(true);
}

QString TabStrip::label(int index) const {
    return tab(index) ? tab(index)->text() : QString();
}

QAbstractButton* TabStrip::tab(int index) const {
    return index >= 0 && index < tabs_.size() ? tabs_[index] : nullptr;
}

QSize TabStrip::sizeHint() const {
    return {count() * 100, style_.height};
}

QRect TabStrip::tabRect(int index) const {
    if (tabs_.isEmpty()) return {};
    const int n = count();
    // Multiplying before dividing spreads the rounding: 100 pixels over 3 tabs give edges 0, 33,
    // 66 and 100, so neighbours share an edge and the last tab reaches the end.
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return QStyle::visualRect(layoutDirection(), rect(), QRect(left, 0, right - left, height()));
}

void TabStrip::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) return;
    from_ = current_;
    // Must be set before setChecked, whose toggled signal calls back into this method. The nested
    // call then finds index equal to current_ and returns; otherwise currentChanged would be
    // emitted twice.
    current_ = index;
    tabs_[index]->setChecked(true);
    for (QAbstractButton* tab : tabs_) tab->update();
    // Value 0 draws the indicator at from_ and 1 at current_, so each slide has to be rewound
    // before it runs.
    slide_->jumpTo(0);
    slide_->animateTo(1, style_.slide);
    emit currentChanged(index);
}

void TabStrip::resizeEvent(QResizeEvent*) {
    for (int i = 0; i < count(); ++i) tabs_[i]->setGeometry(tabRect(i));
}

void TabStrip::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
        // In a right-to-left layout the comparison flips, so Right steps to the lower index. A
        // step past either end is refused by setCurrentIndex, so the choice does not wrap.
        const bool towardsEnd = (event->key() == Qt::Key_Right) != Mirror::isRightToLeft(this);
        setCurrentIndex(current_ + (towardsEnd ? 1 : -1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (style_.background.alpha() > 0) painter.fillRect(rect(), style_.background);
    if (style_.bottomLine.alpha() > 0)
        painter.fillRect(0, height() - 1, width(), 1, style_.bottomLine);
    if (tabs_.isEmpty()) return;
    const QRect from = tabRect(from_);
    const QRect to = tabRect(current_);
    const qreal t = slide_->value();
    // tabRect has already mirrored both rectangles, so plain interpolation works in either
    // direction. The width is interpolated too, since rounding can make tabs differ by a pixel.
    const qreal left = from.left() + (to.left() - from.left()) * t;
    const qreal w = from.width() + (to.width() - from.width()) * t;
    painter.fillRect(QRectF(left, height() - style_.indicatorHeight, w, style_.indicatorHeight),
                     style_.indicator);
}

}  // namespace tk
