/*
 * Draws a circle centred in its widget, with an optional glow beneath and either an icon or a text
 * on top. The setters store the look and ask for a repaint; paintEvent() reads it all back.
 */
#include "app/widgets/circle_badge.h"

#include <QPainter>

#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {

CircleBadge::CircleBadge(int diameter, QWidget* parent) : QWidget(parent), diameter_(diameter) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CircleBadge::setIcon(const QString& name, const QColor& color, int size) {
    icon_ = name;
    // Icon and text exclude each other and share foreground_, so each setter clears the other's
    // content. paintEvent() tests the icon first, and a leftover one would hide a new text.
    text_.clear();
    foreground_ = color;
    iconSize_ = size;
    update();
}

void CircleBadge::setText(const QString& text, const QColor& color, const QFont& font) {
    text_ = text;
    icon_.clear();
    foreground_ = color;
    font_ = font;
    setAccessibleName(text);
    update();
}

int CircleBadge::margin() const {
    return glow_ ? static_cast<int>(glow_->blur + glow_->spread) : 0;
}

QSize CircleBadge::sizeHint() const {
    // The glow needs room on both sides: diameter 96 with blur 20 and spread 4 gives 96 + 2 * 24 =
    // 144. Without a glow the side is the diameter.
    const int side = diameter_ + 2 * margin();
    return {side, side};
}

void CircleBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - diameter_) / 2.0, (height() - diameter_) / 2.0, diameter_,
                        diameter_);
    // A corner radius of half the side turns the rounded rectangle into a circle. The glow comes
    // first so that the fill covers its middle.
    if (glow_) tk::shadow::paintRoundedRect(painter, circle, diameter_ / 2.0, *glow_);
    painter.setPen(Qt::NoPen);
    if (fill_)
        painter.setBrush(*fill_);
    else
        painter.setBrush(AppTheme::goldGradient(circle));
    painter.drawEllipse(circle);
    if (!icon_.isEmpty()) {
        const QRectF iconRect(circle.center().x() - iconSize_ / 2.0,
                              circle.center().y() - iconSize_ / 2.0, iconSize_, iconSize_);
        tk::icon::paint(painter, iconRect, icon_, foreground_);
    } else if (!text_.isEmpty()) {
        painter.setFont(font_);
        painter.setPen(foreground_);
        painter.drawText(circle, Qt::AlignCenter, text_);
    }
}

}  // namespace zarvel::app
