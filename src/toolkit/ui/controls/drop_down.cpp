/*
 * Gives a QComboBox its own box, caption and arrow while the entries, the selection and the popup
 * remain Qt's. The style is copied and the caption capped once, in the constructor, and no setter
 * changes them later. The closed box is painted directly from the style, but the popup is a
 * separate item view, so it gets its look through a palette, a font and an item delegate. Painting
 * works in left-to-right coordinates and mirrors each rectangle just before it is drawn.
 */
#include "toolkit/ui/controls/drop_down.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {

// Popup rows of the style's height.
class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width still follows the entry's content; only the height is replaced, so rows stay
        // equal whatever their font or icon needs.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

DropDown::DropDown(const DropDownStyle& style, const QString& caption, QWidget* parent)
    : QComboBox(parent), style_(style), caption_(text::capLine(caption)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(style_.font);
    // The caption is only painted, so it is also set as the name that assistive tools read.
    setAccessibleName(caption_);
    setItemDelegate(new ItemDelegate(style_.popupItemHeight, this));
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Base, style_.popupFill);
    palette.setColor(QPalette::Window, style_.popupFill);
    palette.setColor(QPalette::Text, style_.popupText);
    palette.setColor(QPalette::Highlight, style_.popupSelectedFill);
    palette.setColor(QPalette::HighlightedText, style_.popupSelectedText);
    view()->setPalette(palette);
    view()->setFont(style_.font);
}

QSize DropDown::sizeHint() const {
    int widest = 0;
    // Measures all entries, not just the current one, so the preferred width does not change with
    // the selection.
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, text::width(style_.font, itemText(i)));
    widest = std::max(widest, text::width(style_.labelFont, caption_));
    return {style_.padding.left() + widest + style_.arrowSize + style_.padding.right(),
            style_.height};
}

QSize DropDown::minimumSizeHint() const {
    // Reserves 40 pixels beside the arrow whatever the entries are; text that does not fit is
    // elided in paintEvent().
    return {style_.padding.left() + style_.arrowSize + style_.padding.right() + 40, style_.height};
}

void DropDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An open popup can hold the focus itself, so its visibility also counts; otherwise the box
    // would look unfocused while its list is open.
    const bool focused = hasFocus() || view()->isVisible();
    const qreal border = focused ? style_.focusedBorderWidth : style_.borderWidth;
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(focused ? style_.focusedBorder : style_.border, border));
    painter.setBrush(style_.fill);
    painter.drawRoundedRect(box, style_.radius, style_.radius);

    const Mirror visual(this);
    const QRect inner = rect().marginsRemoved(style_.padding);
    // QRect::right() is the last pixel inside, hence the + 1. With inner starting at 12 and 176
    // wide, right() is 187, so an arrow of 24 covers 164 to 187.
    const QRect arrow(inner.right() + 1 - style_.arrowSize,
                      rect().center().y() - style_.arrowSize / 2 + 1, style_.arrowSize,
                      style_.arrowSize);
    icon::paint(painter, visual(arrow), QStringLiteral("arrow_drop_down"),
                focused ? style_.focusedBorder : style_.arrow);

    // Leaves 8 pixels between text and arrow; in the example above, 164 - 8 - 12 = 144.
    const int textWidth = arrow.left() - 8 - inner.left();
    const QFontMetrics labelMetrics(style_.labelFont);
    const QFontMetrics textMetrics(style_.font);
    // Caption and entry are centred as one block: line heights of 16 and 20 make 36, so the block
    // starts 18 above the centre.
    const int block = labelMetrics.height() + textMetrics.height();
    const int top = rect().center().y() - block / 2;
    painter.setFont(style_.labelFont);
    painter.setPen(focused ? style_.focusedBorder : style_.label);
    painter.drawText(visual(QRect(inner.left(), top, textWidth, labelMetrics.height())),
                     Qt::AlignVCenter | visual.start(),
                     text::elided(this, style_.labelFont, caption_, textWidth));
    painter.setFont(style_.font);
    painter.setPen(style_.text);
    painter.drawText(
        visual(QRect(inner.left(), top + labelMetrics.height(), textWidth, textMetrics.height())),
        Qt::AlignVCenter | visual.start(),
        text::elided(this, style_.font, currentText(), textWidth));
}

void DropDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning without ignore() leaves the key accepted, so Enter opens the list and does not
        // also reach a parent, such as a dialog with a default button.
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace tk
