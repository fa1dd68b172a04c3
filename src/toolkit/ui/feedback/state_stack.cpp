/*
 * Shows one child at a time out of content, loading, error, empty and named views, all held in a
 * single layout. The show...() methods fill in their view and pass it to show(), which swaps it
 * with current_ and emits stateChanged when the state or view name differs. The loading, error and
 * empty views are built on first use, so the text and clearance setters store their value for
 * later and also update whatever exists already.
 */
#include "toolkit/ui/feedback/state_stack.h"

#include <QEvent>
#include <QVBoxLayout>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/paragraph.h"
#include "toolkit/ui/text/text_cap.h"

namespace tk {

StateStack::StateStack(const StateStackStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

// The old content is deleted later, so current_ must let go of it first. New content appears at
// once only in the content state, and otherwise waits hidden for showContent(). Passing the same
// widget again has to return early, or it would be deleted.
void StateStack::setContent(QWidget* content) {
    if (content_ == content) return;
    if (content_) {
        layout_->removeWidget(content_);
        if (current_ == content_) current_ = nullptr;
        content_->deleteLater();
    }
    content_ = content;
    if (!content_) return;
    content_->setParent(this);
    layout_->addWidget(content_, 1);
    content_->setVisible(state_ == State::content);
    if (state_ == State::content) current_ = content_;
}

// A view under a name already taken replaces the old one. The new view starts hidden even if the
// old one was showing, until showView() is called.
void StateStack::addView(const QString& name, QWidget* view) {
    if (QWidget* old = views_.take(name)) {
        layout_->removeWidget(old);
        if (current_ == old) current_ = nullptr;
        old->deleteLater();
    }
    view->setParent(this);
    layout_->addWidget(view, 1);
    view->hide();
    views_.insert(name, view);
}

void StateStack::setRetryText(const QString& text) {
    retryText_ = text;
    if (error_.retry) {
        error_.retry->setText(text);
        error_.retry->setAccessibleName(text);
    }
}

void StateStack::setLoadingText(const QString& text) {
    loadingText_ = text;
    if (loading_)
        if (auto* ring = loading_->findChild<ProgressRing*>()) ring->setAccessibleName(text);
}

// Added to the bottom margin of the style: 24 with a clearance of 56 gives 80. Content and named
// views are not affected.
void StateStack::setBottomClearance(int pixels) {
    clearance_ = pixels;
    const QMargins margins = style_.margins + QMargins(0, 0, 0, clearance_);
    if (loading_) loading_->layout()->setContentsMargins(margins);
    for (Notice* n : {&error_, &empty_})
        if (n->layout) n->layout->setContentsMargins(margins);
}

QWidget* StateStack::loadingView() {
    if (loading_) return loading_;
    loading_ = new QWidget(this);
    loading_->setObjectName(QStringLiteral("stateLoading"));
    auto* column = new QVBoxLayout(loading_);
    column->setContentsMargins(style_.margins + QMargins(0, 0, 0, clearance_));
    auto* ring = new ProgressRing(style_.ring, loading_);
    ring->setAccessibleName(loadingText_);
    column->addWidget(ring, 0, Qt::AlignCenter);
    layout_->addWidget(loading_, 1);
    loading_->hide();
    return loading_;
}

// Builds the error or empty view on first use and returns the same one from then on. Only the
// error view gets a retry button. The stretches above and below keep the group vertically centred.
StateStack::Notice& StateStack::notice(bool error) {
    Notice& n = error ? error_ : empty_;
    if (n.widget) return n;
    n.widget = new QWidget(this);
    n.widget->setObjectName(error ? QStringLiteral("stateError") : QStringLiteral("stateEmpty"));
    n.layout = new QVBoxLayout(n.widget);
    n.layout->setContentsMargins(style_.margins + QMargins(0, 0, 0, clearance_));
    n.layout->setSpacing(style_.spacing);
    n.layout->addStretch(1);
    n.icon = new IconView(error ? style_.errorIcon : QString(),
                          error ? style_.errorIconSize : style_.emptyIconSize, style_.icon,
                          error ? style_.errorIconVariant : style_.emptyIconVariant, n.widget);
    n.layout->addWidget(n.icon, 0, Qt::AlignHCenter);
    for (Paragraph** line : {&n.first, &n.second}) {
        *line = new Paragraph(QString(), style_.messageFont, style_.message, n.widget);
        (*line)->setHorizontalAlignment(Qt::AlignHCenter);
        if (style_.lineWidth > 0) {
            // Expanding, so that the centred line takes all the width up to its cap.
            (*line)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            (*line)->setMaximumWidth(style_.lineWidth);
        }
        n.layout->addWidget(*line, 0, Qt::AlignHCenter);
    }
    n.first->setObjectName(QStringLiteral("stateMessage"));
    n.second->setObjectName(QStringLiteral("stateDetail"));
    if (error) {
        n.retry = new Button(style_.retryButton, retryText_, n.widget);
        n.retry->setObjectName(QStringLiteral("retryButton"));
        n.retry->setIconName(style_.retryIcon);
        n.retry->setAccessibleName(retryText_);
        connect(n.retry, &QAbstractButton::clicked, this, &StateStack::retryRequested);
        n.layout->addSpacing(style_.retryGap);
        n.layout->addWidget(n.retry, 0, Qt::AlignHCenter);
    }
    n.layout->addStretch(1);
    layout_->addWidget(n.widget, 1);
    n.widget->hide();
    return n;
}

// Builds the error view if needed, so the button can be had before any error is shown.
Button* StateStack::retryButton() {
    return notice(true).retry;
}

// The comparison comes before the members are overwritten, and the name is part of it, so going
// from one named view to another also emits. The signal comes last, when handlers already find the
// new state and widget in place. A new message in the same state does not emit. A null widget
// leaves the stack blank.
void StateStack::show(QWidget* widget, State state, const QString& name) {
    const bool changed = state_ != state || viewName_ != name;
    state_ = state;
    viewName_ = name;
    if (current_ != widget) {
        if (current_) current_->hide();
        current_ = widget;
        if (current_) current_->show();
        // The stack is as tall as what it shows: the layouts around it learn
        // of the new height.
        updateGeometry();
    }
    if (changed) emit stateChanged(state_);
}

// A child whose size changes sends a LayoutRequest here. Passing it on with updateGeometry() lets
// the outer layout ask for the new height too.
bool StateStack::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) updateGeometry();
    return handled;
}

void StateStack::showLoading() {
    message_.clear();
    detail_.clear();
    show(loadingView(), State::loading);
}

void StateStack::showError(const QString& message) {
    Notice& n = notice(true);
    // Stored before show(), so a stateChanged handler reads the new message.
    message_ = text::capParagraph(message);
    detail_.clear();
    n.first->setText(message);
    n.second->hide();
    show(n.widget, State::error);
}

void StateStack::showEmpty(const QString& icon, const QString& title, const QString& detail) {
    Notice& n = notice(false);
    message_ = text::capParagraph(title);
    detail_ = text::capParagraph(detail);
    n.icon->setIcon(icon);
    n.icon->setVisible(!icon.isEmpty());
    // With a detail the first line is styled as a title, without one as a plain message. The view
    // is reused, so fonts and colours are set on each call.
    const bool two = !detail.isEmpty();
    n.first->setText(title);
    n.first->setFont(two ? style_.titleFont : style_.messageFont);
    n.first->setColor(two ? style_.title : style_.message);
    n.second->setText(detail);
    n.second->setFont(style_.detailFont);
    n.second->setColor(style_.detail);
    n.second->setVisible(two);
    show(n.widget, State::empty);
}

// Without content this shows nothing, but the state is still recorded, so a later setContent()
// makes its widget visible at once.
void StateStack::showContent() {
    message_.clear();
    detail_.clear();
    show(content_, State::content);
}

// An unknown name gives a null widget: the current view is hidden and the state still becomes
// view.
void StateStack::showView(const QString& name) {
    show(views_.value(name), State::view, name);
}

}  // namespace tk
