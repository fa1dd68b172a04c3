/*
 * Keeps at most one bar per window, found again by its object name, and floats it over the bottom
 * edge. show() finds or creates that bar; present() then stores text and style, lays the bar out,
 * fades it in and starts the timer that ends in dismiss(). The showing_ flag flips at once while
 * the opacity follows, so the widget stays visible through a fade-out and is hidden only when the
 * fade ends. An event filter on the window keeps the bar in place and on top.
 */
#include "toolkit/ui/feedback/message_bar.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {

constexpr const char* kObjectName = "tkMessageBar";

// Built on the first call, so no style is constructed during static initialisation.
MessageBarStyle& defaultStyle() {
    static MessageBarStyle style;
    return style;
}

}  // namespace

MessageBar::MessageBar(QWidget* window) : QWidget(window) {
    setObjectName(QString::fromLatin1(kObjectName));
    setAttribute(Qt::WA_TranslucentBackground);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &MessageBar::dismiss);
    opacity_ = new Transition(this, [this] { update(); });
    // A message presented during a fade-out sets showing_ again, and the end of a fade must not
    // hide the bar then.
    connect(opacity_, &Transition::finished, this, [this] {
        if (!showing_ && opacity_->value() <= 0) hide();
    });
    window->installEventFilter(this);
    accessible::setRole(this, QAccessible::AlertMessage);
    hide();
}

// Looks at direct children only, because each bar is a child of its own window and a bar deeper in
// the tree belongs to another one.
MessageBar* MessageBar::find(QWidget* anyWidgetInWindow) {
    if (!anyWidgetInWindow) return nullptr;
    QWidget* window = anyWidgetInWindow->window();
    return window->findChild<MessageBar*>(QString::fromLatin1(kObjectName),
                                          Qt::FindDirectChildrenOnly);
}

MessageBar* MessageBar::show(QWidget* anyWidgetInWindow, const QString& text, int milliseconds) {
    return show(anyWidgetInWindow, text, milliseconds, defaultStyle());
}

MessageBar* MessageBar::show(QWidget* anyWidgetInWindow, const QString& text, int milliseconds,
                             const MessageBarStyle& style) {
    if (!anyWidgetInWindow) return nullptr;
    MessageBar* bar = find(anyWidgetInWindow);
    if (!bar) bar = new MessageBar(anyWidgetInWindow->window());
    bar->present(text, milliseconds, style);
    return bar;
}

void MessageBar::setDefaultStyle(const MessageBarStyle& style) {
    defaultStyle() = style;
}

QString MessageBar::currentText(QWidget* anyWidgetInWindow) {
    const MessageBar* bar = find(anyWidgetInWindow);
    return bar && bar->showing_ ? bar->text_ : QString();
}

void MessageBar::present(const QString& text, int milliseconds, const MessageBarStyle& style) {
    style_ = style;
    text_ = text::capParagraph(text);
    showing_ = true;
    setAccessibleName(text::capLine(text_));
    // The geometry depends on both style_ and text_, so they are set before this.
    place();
    raise();
    // The static show() overloads hide the inherited one, hence the qualified call.
    QWidget::show();
    opacity_->animateTo(1, style_.fade);
    // Starting a running timer restarts it, so a replacing message gets its full time. A negative
    // time counts as 0 and dismisses on the next pass of the event loop.
    timer_->start(std::max(0, milliseconds));
    update();
}

void MessageBar::dismiss() {
    if (!showing_) return;
    showing_ = false;
    timer_->stop();
    opacity_->animateTo(0, style_.fade);
}

int MessageBar::shadowPad() const {
    const qreal offset =
        std::max(std::abs(style_.shadow.offset.x()), std::abs(style_.shadow.offset.y()));
    return static_cast<int>(std::ceil(style_.shadow.blur + style_.shadow.spread + offset));
}

// With side margins of 16 and a maxWidth of 600, a window 1000 wide leaves 968: the shape takes
// 600 and starts at 16 + 184 = 200. The widget is larger than the shape by pad on each side, which
// leaves room to paint the shadow.
void MessageBar::place() {
    const QWidget* window = parentWidget();
    if (!window) return;
    const int pad = shadowPad();
    const int available = window->width() - style_.margins.left() - style_.margins.right();
    const int shapeWidth = std::max(0, std::min(available, style_.maxWidth));
    const int textWidth = std::max(1, shapeWidth - style_.padding.left() - style_.padding.right());
    const QFontMetrics metrics(style_.font);
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text_).height();
    const int shapeHeight = textHeight + style_.padding.top() + style_.padding.bottom();
    const int x = style_.margins.left() + (available - shapeWidth) / 2;
    const int y = window->height() - style_.margins.bottom() - shapeHeight;
    setGeometry(x - pad, y - pad, shapeWidth + 2 * pad, shapeHeight + 2 * pad);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    // ChildAdded can arrive while the new child is still being constructed, so the raise waits for
    // the event loop.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible()) {
        // Stay above widgets added to the window after the bar.
        QTimer::singleShot(0, this, [this] { raise(); });
    }
    return QWidget::eventFilter(watched, event);
}

void MessageBar::mousePressEvent(QMouseEvent*) {
    dismiss();
}

void MessageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_->value());
    const int pad = shadowPad();
    const QRectF shape = QRectF(rect()).adjusted(pad, pad, -pad, -pad);
    shadow::paintRoundedRect(painter, shape, style_.radius, style_.shadow);
    QPainterPath path;
    path.addRoundedRect(shape, style_.radius, style_.radius);
    painter.fillPath(path, style_.fill);
    painter.setFont(style_.font);
    painter.setPen(style_.text);
    // The same width that place() measured with, so the text wraps where its height was computed
    // for.
    const QRectF textRect = shape.marginsRemoved(QMarginsF(style_.padding));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text_);
}

}  // namespace tk
