/*
 * Draws the dialog as a child widget that covers the whole window, with a centred panel on top,
 * instead of opening a second window. The constructor builds the panel, and open() measures,
 * places and shows it once the caller has added content and actions. Escape, a press outside the
 * panel and the action buttons all end in done(), which undoes what open() set up and reports the
 * answer. While the dialog is open, the event filter reruns place() when the window or the content
 * changes size. focusables() supplies the order that open() and Tab share.
 */
#include "toolkit/ui/dialogs/modal_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {

namespace {

// The rounded surface; the dialog paints its shadow around it.
class Panel : public QWidget {
public:
    Panel(const DialogStyle& style, QWidget* parent) : QWidget(parent), style_(style) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 pixel pen is centred on its path, so the path is inset by half a pixel: a 100 wide
        // panel gets a path from 0.5 to 99.5 and the outline stays whole inside the widget.
        const qreal half = 0.5;
        painter.setPen(style_.outline.alpha() > 0 ? QPen(style_.outline, 1) : Qt::NoPen);
        painter.setBrush(style_.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), style_.radius,
                                style_.radius);
    }
    // Presses on the surface stay here and never reach the dimmed area.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    // A reference, so the style must outlive every paint; the dialog passes its own style_ member,
    // not the constructor's argument.
    const DialogStyle& style_;
};

}  // namespace

ModalDialog::ModalDialog(const DialogStyle& style, const QString& title, QWidget* anyWidgetInWindow)
    : QWidget(anyWidgetInWindow ? anyWidgetInWindow->window() : nullptr),
      style_(style),
      title_(text::capLine(title)),
      window_(anyWidgetInWindow ? anyWidgetInWindow->window() : nullptr) {
    // An explicit hide keeps this child hidden even if its window is shown later; only open()
    // makes it appear.
    hide();
    accessible::setRole(this, QAccessible::Dialog);
    setAccessibleName(title_);
    setFocusPolicy(Qt::NoFocus);
    keyboard::setFocusScope(this);

    panel_ = new Panel(style_, this);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(style_.padding);
    column->setSpacing(style_.titleSpacing);
    titleLabel_ = new QLabel(title_, panel_);
    // Markup in a title is shown as typed, not interpreted.
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(style_.titleFont);
    QPalette titlePalette = titleLabel_->palette();
    titlePalette.setColor(QPalette::WindowText, style_.title);
    titleLabel_->setPalette(titlePalette);
    column->addWidget(titleLabel_);

    scroll_ = new QScrollArea(panel_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget;
    content_ = new QVBoxLayout(body);
    content_->setContentsMargins(0, 4, 0, 4);
    content_->setSpacing(12);
    scroll_->setWidget(body);
    // After setWidget(), which turns the fill on: the content sits on the surface.
    body->setAutoFillBackground(false);
    // The surface follows its content (a field shown or hidden).
    body->installEventFilter(this);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);

    actions_ = new QHBoxLayout;
    actions_->setSpacing(style_.actionSpacing);
    actions_->addStretch(1);
    column->addLayout(actions_);

    // Watches for window resizes; done() removes the filter again.
    if (window_) window_->installEventFilter(this);
}

ModalDialog::~ModalDialog() = default;

// The button lands after the stretch added in the constructor, which keeps the row at the end
// edge. If several buttons are added with Accepted, the last one is the one Enter presses.
void ModalDialog::addAction(QAbstractButton* button, Result result) {
    button->setParent(panel_);
    actions_->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
    if (result == Accepted) acceptAction_ = button;
}

void ModalDialog::open() {
    // A dialog built without a widget has no window to cover, so opening it does nothing, as does
    // opening it twice.
    if (open_ || !window_) return;
    open_ = true;
    // Must be read before the focus moves below, since done() gives the focus back to this widget.
    previousFocus_ = QApplication::focusWidget();
    place();
    raise();
    show();
    const QList<QWidget*> controls = focusables();
    if (!controls.isEmpty()) controls.first()->setFocus(Qt::PopupFocusReason);
}

void ModalDialog::done(int result) {
    // Cleared before any signal goes out, so a handler that calls accept() or reject() again
    // returns here and the answer is reported once.
    if (!open_) return;
    open_ = false;
    result_ = result;
    hide();
    if (window_) window_->removeEventFilter(this);
    if (previousFocus_) previousFocus_->setFocus(Qt::PopupFocusReason);
    emit finished(result);
    if (result == Accepted) {
        emit accepted();
    } else {
        emit rejected();
    }
    // Deferred because done() often runs inside the clicked signal of a button this dialog owns;
    // deleting at once would destroy the sender in mid-call.
    deleteLater();
}

// Covers the window and centres the panel in it. With a maxWidth of 400 and a margin of 16, an 800
// wide window gives a 400 wide panel at x 200, and a 300 wide window gives 268 at x 16. Windows
// smaller than the margins give 0, not a negative size.
void ModalDialog::place() {
    if (!window_) return;
    setGeometry(window_->rect());
    const int margin = style_.windowMargin;
    const int width = std::max(0, std::min(style_.maxWidth, window_->width() - 2 * margin));
    // As tall as the content asks for, scrolling when the window is shorter.
    const QMargins pad = style_.padding;
    const int contentHeight = scroll_->widget()->sizeHint().height();
    const int titleHeight = titleLabel_->sizeHint().height();
    int actionsHeight = 0;
    // The leading stretch is an item without a widget, hence the null test.
    for (int i = 0; i < actions_->count(); ++i)
        if (auto* w = actions_->itemAt(i)->widget())
            actionsHeight = std::max(actionsHeight, w->sizeHint().height());
    // Mirrors the column built in the constructor: padding, title, scroll area and actions with
    // two gaps between them. A row added there must be counted here too.
    const int wanted = pad.top() + titleHeight + style_.titleSpacing + contentHeight +
                       style_.titleSpacing + actionsHeight + pad.bottom();
    const int height = std::max(0, std::min(wanted, window_->height() - 2 * margin));
    panel_->setGeometry((window_->width() - width) / 2, (window_->height() - height) / 2, width,
                        height);
}

void ModalDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), style_.scrim);
    // Painted here because the panel cannot draw outside its own rectangle.
    shadow::paintRoundedRect(painter, panel_->geometry(), style_.radius, style_.shadow);
}

void ModalDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!panel_->geometry().contains(event->position().toPoint())) reject();
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With the accepting button disabled or hidden, Enter does nothing. Otherwise click() sends
    // the same clicked signal as a pointer would, so other handlers of the button run too.
    if (enter && acceptAction_ && acceptAction_->isEnabled() && acceptAction_->isVisible()) {
        acceptAction_->click();
        event->accept();
        return;
    }
    // Keys that no control inside took stop here, so nothing behind reacts.
    event->accept();
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
    // A LayoutRequest reaches the body when its contents ask for a new size. Before open() neither
    // event matters, as open() places the dialog itself.
    if (open_ && ((watched == window_ && event->type() == QEvent::Resize) ||
                  (watched == scroll_->widget() && event->type() == QEvent::LayoutRequest)))
        place();
    return QWidget::eventFilter(watched, event);
}

QList<QWidget*> ModalDialog::focusables() const {
    QList<QWidget*> result;
    // The window's focus chain, restricted to this dialog's controls, keeps
    // their creation order (reading order in forms).
    QWidget* start = window_ ? window_.data() : const_cast<ModalDialog*>(this);
    QWidget* w = start->nextInFocusChain();
    // The chain is a ring, so the walk ends when it comes back to its start.
    while (w && w != start) {
        // A widget with a focus proxy is reached through the proxy.
        if (isAncestorOf(w) && !w->focusProxy() && w->isVisibleTo(const_cast<ModalDialog*>(this)) &&
            w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            result.append(w);
        w = w->nextInFocusChain();
    }
    return result;
}

bool ModalDialog::focusNextPrevChild(bool next) {
    const QList<QWidget*> controls = focusables();
    // True tells Qt that Tab was dealt with, so the focus is not moved on to a widget behind the
    // dialog.
    if (controls.isEmpty()) return true;
    QWidget* current = QApplication::focusWidget();
    const qsizetype index = controls.indexOf(current);
    const qsizetype count = controls.size();
    // Focus outside the list enters at the first control, or at the last when going backwards.
    // Adding count keeps the remainder from going negative: with three controls, back from 0 is (0
    // - 1 + 3) % 3 = 2.
    const qsizetype target =
        index < 0 ? (next ? 0 : count - 1) : (index + (next ? 1 : -1) + count) % count;
    controls[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace tk
