/*
 * Lays out and paints a scroll bar as one rounded handle on a bare track, and passes other
 * controls to the base style. handleRect turns the slider option into the handle's rectangle;
 * subControlRect reports it together with the track before and after it, hitTestComplexControl
 * looks a point up in those rectangles, and drawComplexControl paints the same handle slightly
 * smaller. The geometry is worked out afresh from the option on each call, so a change to
 * handleRect moves drawing and clicking together.
 */
#include "toolkit/ui/paint/scroll_bar_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

namespace tk {
namespace {

constexpr int kMinimumHandle = 32;
constexpr int kInset = 2;

// The handle's rectangle inside the bar, from the slider's range and page.
QRect handleRect(const QStyleOptionSlider& slider) {
    // Lengths here run along the scrolling direction; the last step turns them back into x or y.
    const bool horizontal = slider.orientation == Qt::Horizontal;
    const QRect groove = slider.rect;
    const int length = horizontal ? groove.width() : groove.height();
    const int range = slider.maximum - slider.minimum;
    int handle = length;
    if (range > 0) {
        // The handle takes the page's share of the whole content, range plus page. A 200-pixel bar
        // with range 900 and page 100 gives 200 * 100 / 1000 = 20, raised to 32. The 64-bit
        // product keeps long documents from overflowing int.
        handle = std::max(kMinimumHandle, int(qint64(length) * slider.pageStep /
                                              (qint64(range) + slider.pageStep)));
        // Must follow the minimum: a bar shorter than 32 pixels would otherwise get a handle
        // longer than itself.
        handle = std::min(handle, length);
    }
    // The handle can travel only the length it leaves free, 200 - 32 = 168 pixels in the example
    // above, so at the maximum it ends flush with the bar.
    const int start = QStyle::sliderPositionFromValue(
        slider.minimum, slider.maximum, slider.sliderPosition, length - handle, slider.upsideDown);
    return horizontal ? QRect(groove.x() + start, groove.y(), handle, groove.height())
                      : QRect(groove.x(), groove.y() + start, groove.width(), handle);
}

}  // namespace

// The proxy takes ownership of the created style. The factory returns null for a name it does not
// know, and QProxyStyle then works over the default style.
ScrollBarStyle::ScrollBarStyle(const QString& baseStyle, Colors colors)
    : QProxyStyle(QStyleFactory::create(baseStyle)), colors_(colors) {}

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
    if (metric == PM_ScrollBarExtent) return kExtent;
    // The same minimum as in handleRect, so callers who ask for the metric agree with the handle
    // drawn.
    if (metric == PM_ScrollBarSliderMin) return kMinimumHandle;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    // A click on the track jumps to that place, as on most desktops today.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect ScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                     SubControl subControl, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect handle = handleRect(*slider);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    switch (subControl) {
        case SC_ScrollBarSlider:
            return handle;
        case SC_ScrollBarGroove:
            return slider->rect;
        // Empty arrow rectangles leave the whole bar to the groove.
        case SC_ScrollBarAddLine:
        case SC_ScrollBarSubLine:
            return {};
        case SC_ScrollBarSubPage:
            return horizontal ? QRect(slider->rect.left(), 0, handle.left() - slider->rect.left(),
                                      slider->rect.height())
                              : QRect(0, slider->rect.top(), slider->rect.width(),
                                      handle.top() - slider->rect.top());
        case SC_ScrollBarAddPage:
            // QRect::right() is the last pixel inside, hence the + 1. With a bar over 0..199 and a
            // handle over 50..81, this part starts at 82 and is 199 - 81 = 118 wide; 50 + 32 + 118
            // fill the 200.
            return horizontal ? QRect(handle.right() + 1, 0, slider->rect.right() - handle.right(),
                                      slider->rect.height())
                              : QRect(0, handle.bottom() + 1, slider->rect.width(),
                                      slider->rect.bottom() - handle.bottom());
        default:
            return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

QStyle::SubControl ScrollBarStyle::hitTestComplexControl(ComplexControl control,
                                                         const QStyleOptionComplex* option,
                                                         const QPoint& position,
                                                         const QWidget* widget) const {
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, position, widget);
    // The three parts do not overlap along the bar. With the handle at an end, the page part on
    // that side has no length and contains no point.
    for (SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, part, widget).contains(position)) return part;
    }
    return SC_None;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (slider->maximum <= slider->minimum) return;  // nothing to scroll: no bar
    const bool active = slider->activeSubControls & SC_ScrollBarSlider;
    // The inset affects the painting only; the full rectangle still takes the mouse. Across a bar
    // 10 pixels thick this leaves 6, so the radius below becomes 3 and the ends are half circles.
    const QRectF handle = QRectF(handleRect(*slider)).adjusted(kInset, kInset, -kInset, -kInset);
    const qreal radius = std::min(handle.width(), handle.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(active || (slider->state & State_Sunken) ? colors_.handleHover
                                                               : colors_.handle);
    painter->drawRoundedRect(handle, radius, radius);
    painter->restore();
}

}  // namespace tk
