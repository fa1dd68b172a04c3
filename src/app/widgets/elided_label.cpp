/*
 * Keeps the text after tk::text::capLine has been applied once, and elides it afresh at each paint
 * for the current width. The size hint measures the stored text, so a layout with enough room
 * shows it uncut.
 */
#include "app/widgets/elided_label.h"

#include <QPainter>

#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, const QColor& color,
                         QWidget* parent)
    : QWidget(parent), text_(tk::text::capLine(text)), color_(color) {
    setFont(font);
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLabel::sizeHint() const {
    return {tk::text::width(font(), text_), QFontMetrics(font()).height()};
}

// A width of zero lets a layout squeeze the label below its text, where the eliding takes over.
QSize ElidedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    p.drawText(rect(), tk::Mirror(this).start() | Qt::AlignVCenter,
               tk::text::elided(this, font(), text_, width()));
}

}  // namespace zarvel::app
