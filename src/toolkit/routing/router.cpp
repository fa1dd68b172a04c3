#include "toolkit/routing/router.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVariantAnimation>

#include "toolkit/core/motion.h"
#include "toolkit/routing/not_found_page.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/accessible.h"

namespace tk {
namespace {

constexpr int kTransitionMs = 280;
// The entering page starts this share of the width away from its place.
constexpr double kSlideShare = 0.25;

// Hidden at once but deleted from the event loop, because the move may have been started by a
// control on this very page, whose click handler is still running.
void discard(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}

}  // namespace

// The first page appears without a transition and without locationChanged.
Router::Router(RouteTable table, const QString& initialLocation, QWidget* parent)
    : QWidget(parent), table_(std::move(table)) {
    layers_.append(makeLayer(initialLocation, table_.resolve(initialLocation)));
    QWidget* page = currentPage();
    page->setGeometry(rect());
    page->show();
}

Router::~Router() {
    if (animation_) animation_->stop();
}

// A blank request or a bare "/" means no wish, so the initial location wins; " /map " gives
// "/map".
QString Router::startLocation(const QString& initial, const QString& requested) {
    const QString wanted = requested.trimmed();
    return wanted.isEmpty() || wanted == QLatin1String("/") ? initial : wanted;
}

// Ancestors are asked before the widget itself, so a router nested in another one gets the outer
// router.
Router* Router::of(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* router = qobject_cast<Router*>(w)) return router;
    // A widget may ask about itself being the router.
    return qobject_cast<Router*>(const_cast<QWidget*>(widget));
}

QWidget* Router::defaultNotFoundPage(const RouteMatch& match) {
    return new NotFoundPage(match);
}

// Returns a widget in every case: an empty one stands in when a builder gives null. A not-found
// page receives the location with an empty pattern and no parameters, and carries a property that
// tells it from a matched page.
QWidget* Router::buildPage(const QString& location, const std::optional<Resolution>& resolution) {
    QWidget* page = nullptr;
    if (resolution) {
        page = resolution->route->build(resolution->match);
    } else {
        const RouteMatch match{location, QString(), {}};
        page = table_.notFound() ? table_.notFound()(match) : defaultNotFoundPage(match);
        if (page) page->setProperty("routeNotFound", true);
    }
    return page ? page : new QWidget;
}

Router::Layer Router::makeLayer(const QString& location,
                                const std::optional<Resolution>& resolution) {
    // Without a shell the layer is one page and its inner list stays empty. With a shell, the area
    // and its layout must exist before the frame's builder runs, since the builder is handed the
    // area to place.
    Layer layer;
    layer.page.location = location;
    if (!resolution || resolution->shell < 0) {
        layer.page.widget = buildPage(location, resolution);
        adopt(layer.page.widget);
        return layer;
    }
    layer.shell = resolution->shell;
    auto* area = new QWidget;
    layer.innerArea = area;
    layer.innerLayout = new QStackedLayout(area);
    layer.innerLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* frame = resolution->shellEntry->build(area, resolution->match);
    if (!frame) frame = new QWidget;
    // A frame that did not place the area still owns it.
    if (!area->parentWidget()) area->setParent(frame);
    adopt(frame);
    layer.page.widget = frame;
    setInnerPage(layer, location, *resolution, false);
    return layer;
}

void Router::adopt(QWidget* page) {
    page->setParent(this);
    // A page covers the whole window, also while another slides over it.
    page->setAutoFillBackground(true);
    page->hide();
}

void Router::setInnerPage(Layer& layer, const QString& location, const Resolution& resolution,
                          bool stack) {
    // Going where the shell already is keeps that page and its state.
    if (!stack && !layer.inner.isEmpty() && layer.inner.last().location == location &&
        layer.inner.last().widget) {
        // With inner pages /a, /b, /c and a move to /c, the entry of /c is kept and the other two
        // are discarded.
        const Entry kept = layer.inner.takeLast();
        for (const Entry& entry : std::as_const(layer.inner)) discardInner(layer, entry.widget);
        layer.inner = {kept};
        return;
    }
    QWidget* page = buildPage(location, resolution);
    QList<Entry> removed;
    if (!stack) removed.swap(layer.inner);
    // The new page is made current before the old ones leave the layout, so no other old page
    // comes up in between.
    layer.innerLayout->addWidget(page);
    layer.innerLayout->setCurrentWidget(page);
    layer.inner.append(Entry{page, location});
    for (const Entry& entry : std::as_const(removed)) discardInner(layer, entry.widget);
}

void Router::discardInner(Layer& layer, QWidget* widget) {
    if (!widget) return;
    layer.innerLayout->removeWidget(widget);
    discard(widget);
}

// The page beneath is made current before the top one is removed. Callers make sure that there is
// one beneath.
void Router::popInner(Layer& layer) {
    const Entry top = layer.inner.takeLast();
    if (!layer.inner.isEmpty() && layer.inner.last().widget)
        layer.innerLayout->setCurrentWidget(layer.inner.last().widget);
    discardInner(layer, top.widget);
}

// Tries three ways in turn: keep the plain page already on top, reuse a frame of the target shell,
// or build a fresh layer. Whichever applies, a single layer remains, so earlier layers can no
// longer be reached with back().
void Router::go(const QString& location) {
    if (deferIfBusy([this, location] { go(location); })) return;
    const QScopedValueRollback busy(busy_, true);
    finishTransition();
    const QString before = this->location();
    QWidget* previousTop = currentPage();
    const auto resolution = table_.resolve(location);

    // Going where we already are keeps the page; only what lies beneath goes.
    if (layers_.last().shell < 0 && layers_.last().page.location == location && previousTop) {
        // With /a, /b on the stack, going to /b leaves /b alone. The location is unchanged, so
        // there is nothing to announce.
        QList<QPointer<QWidget>> doomed;
        for (qsizetype j = 0; j + 1 < layers_.size(); ++j) doomed << layers_[j].page.widget;
        layers_ = {layers_.last()};
        showTop(previousTop, false, doomed);
        return;
    }

    if (resolution && resolution->shell >= 0) {
        // The nearest frame of that shell stays; everything else goes.
        for (qsizetype i = layers_.size() - 1; i >= 0; --i) {
            if (layers_[i].shell != resolution->shell || !layers_[i].page.widget) continue;
            // The copy shares its widgets with the original, so changing its inner pages changes
            // the frame on screen; the copy then becomes the whole stack. If that frame was
            // already on top, showTop() sees the same page twice and does not animate.
            Layer kept = layers_[i];
            setInnerPage(kept, location, *resolution, false);
            QList<QPointer<QWidget>> doomed;
            for (qsizetype j = 0; j < layers_.size(); ++j)
                if (j != i) doomed << layers_[j].page.widget;
            layers_ = {kept};
            showTop(previousTop, false, doomed);
            notify(before);
            return;
        }
    }

    QList<QPointer<QWidget>> doomed;
    // Noted before the list is replaced, as guarded pointers: the old pages stay on screen below
    // the entering one and may be deleted by others meanwhile.
    for (const Layer& layer : layers_) doomed << layer.page.widget;
    layers_ = {makeLayer(location, resolution)};
    showTop(previousTop, true, doomed);
    notify(before);
}

void Router::push(const QString& location) {
    if (deferIfBusy([this, location] { push(location); })) return;
    const QScopedValueRollback busy(busy_, true);
    finishTransition();
    const QString before = this->location();
    const auto resolution = table_.resolve(location);
    QWidget* opener = focusedControl();
    Layer& top = layers_.last();
    if (resolution && resolution->shell >= 0 && resolution->shell == top.shell) {
        setInnerPage(top, location, *resolution, true);
        if (!top.inner.isEmpty()) top.inner.last().opener = opener;
        focusTop(true);
        notify(before);
        return;
    }
    QWidget* previousTop = currentPage();
    layers_.append(makeLayer(location, resolution));
    layers_.last().page.opener = opener;
    showTop(previousTop, true, {});
    notify(before);
}

void Router::back() {
    if (deferIfBusy([this] { back(); })) return;
    if (!canGoBack()) return;
    const QScopedValueRollback busy(busy_, true);
    finishTransition();
    const QString before = location();
    Layer& top = layers_.last();
    if (top.inner.size() > 1) {
        const QPointer<QWidget> opener = top.inner.last().opener;
        popInner(top);
        focusTop(true);
        returnFocusTo(opener);
        notify(before);
        return;
    }
    const QPointer<QWidget> opener = top.page.opener;
    QWidget* previousTop = currentPage();
    layers_.removeLast();
    showTop(previousTop, false, {previousTop});
    returnFocusTo(opener);
    notify(before);
}

void Router::rebuild() {
    if (deferIfBusy([this] { rebuild(); })) return;
    const QScopedValueRollback busy(busy_, true);
    finishTransition();
    QList<QPointer<QWidget>> doomed;
    QList<Layer> rebuilt;
    for (const Layer& layer : std::as_const(layers_)) {
        doomed << layer.page.widget;
        const QString first =
            layer.inner.isEmpty() ? layer.page.location : layer.inner.first().location;
        Layer fresh = makeLayer(first, table_.resolve(first));
        for (qsizetype i = 1; i < layer.inner.size(); ++i) {
            const QString& location = layer.inner.at(i).location;
            if (const auto resolution = table_.resolve(location))
                setInnerPage(fresh, location, *resolution, true);
        }
        rebuilt.append(fresh);
    }
    layers_ = rebuilt;
    // No previous page: the new ones replace the old in place, unanimated.
    showTop(nullptr, false, doomed);
}

bool Router::deferIfBusy(std::function<void()> call) {
    // A page that navigates while being built, shown or hidden would change the
    // stack under the navigation in progress; its request runs right after.
    if (!busy_) return false;
    // Queued on this object, so the call runs in the event loop after the current move has
    // returned, and is dropped if the router is destroyed first.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    return true;
}

bool Router::canGoBack() const {
    return layers_.size() > 1 || layers_.last().inner.size() > 1;
}

QString Router::location() const {
    return layers_.last().location();
}

QWidget* Router::currentPage() const {
    return layers_.last().page.widget;
}

QWidget* Router::currentInnerPage() const {
    const Layer& top = layers_.last();
    return top.inner.isEmpty() ? nullptr : top.inner.last().widget.data();
}

bool Router::isTransitionRunning() const {
    return animation_ != nullptr;
}

void Router::showTop(QWidget* previousTop, bool forward, QList<QPointer<QWidget>> doomed) {
    QWidget* top = currentPage();
    // The focus goes out of sight with the old page; Qt would hand it on in
    // creation order, to a control of the new page that focusTop then keeps.
    if (QWidget* focused = focusedControl();
        focused && previousTop && previousTop != top && previousTop->isAncestorOf(focused))
        focused->clearFocus();
    top->setGeometry(rect());
    top->show();
    const int duration = motion::duration(kTransitionMs);
    QWidget* moving = forward ? top : previousTop;
    const bool animate = duration > 0 && isVisible() && previousTop && previousTop != top && moving;

    // An entering page takes the focus once it is in place: a focus given while
    // it slides in is not heard, and while the page going out still holds the
    // focus it must pass on before that page hides, or Qt hands it to any
    // control. A page uncovered by back is in place from the start.
    const bool focusWhenShown = animate && forward;
    finishAnimation_ = [this, doomed, focusWhenShown] {
        for (const Layer& layer : layers_) {
            if (!layer.page.widget) continue;
            layer.page.widget->setGraphicsEffect(nullptr);
            layer.page.widget->move(0, 0);
        }
        if (focusWhenShown) focusTop(false);
        for (const Layer& layer : layers_)
            if (layer.page.widget)
                layer.page.widget->setVisible(layer.page.widget == currentPage());
        for (const QPointer<QWidget>& widget : doomed)
            if (widget && widget != currentPage()) discard(widget);
    };
    // A tab chosen in a shell's own bar keeps the keyboard there only while
    // that shell stays; a new frame's bar is no place the user chose.
    const bool frameKept = previousTop == top;
    if (!animate) {
        top->raise();
        finishTransition();
        focusTop(frameKept);
        return;
    }

    moving->raise();
    auto* effect = new QGraphicsOpacityEffect(moving);
    moving->setGraphicsEffect(effect);
    // The next page comes from the side that reading moves towards.
    const int offset = int(width() * kSlideShare) * Mirror(this).forward();
    auto* animation = new QVariantAnimation(this);
    animation_ = animation;
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    const QPointer<QWidget> guard(moving);
    const auto apply = [guard, effect, offset, forward](double p) {
        if (!guard) return;
        const double shown = forward ? p : 1.0 - p;
        guard->move(int((1.0 - shown) * offset), 0);
        effect->setOpacity(shown);
    };
    apply(0.0);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [apply](const QVariant& v) { apply(v.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this] { finishTransition(); });
    animation->start();
    if (!focusWhenShown) focusTop(frameKept);
}

// Also cuts a running transition short by jumping to its final state. The animation is detached
// before it stops, so it cannot call back in here, and deleted later because its own finished
// signal may be the caller. Emptying finishAnimation_ before running it makes it run once.
void Router::finishTransition() {
    if (animation_) {
        QVariantAnimation* animation = animation_;
        animation_ = nullptr;
        animation->disconnect(this);
        animation->stop();
        animation->deleteLater();
    }
    if (auto finish = std::exchange(finishAnimation_, nullptr)) finish();
}

void Router::focusTop(bool frameKept) {
    QWidget* top = currentPage();
    QWidget* inner = currentInnerPage();
    QWidget* page = inner ? inner : top;
    if (!page) return;
    QWidget* focused = window()->focusWidget();
    const bool shown = focused && focused->isVisible();
    QWidget* title = accessible::screenTitleIn(page);
    // Qt hands the focus of a page going out of sight to whatever comes next,
    // often a container of the new page: that is no control of the user's.
    const bool onControl = shown && focused != page && page->isAncestorOf(focused) &&
                           !qobject_cast<QScrollArea*>(focused);
    if (onControl || (shown && focused == page && !title)) {
        // The page gave the focus while it was being built, out of sight, so
        // no reader heard it: tell them now that the control is shown.
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        return;
    }
    if (frameKept && inner && shown && top->isAncestorOf(focused) && !page->isAncestorOf(focused)) {
        // A tab chosen in the shell's own bar keeps the keyboard there, so the
        // arrows go on moving between tabs; the reader says where the user is.
        if (title) accessible::announce(focused, title->accessibleName());
        return;
    }
    // The new screen's title: a reader says where the user is, and reading
    // goes on from the top of the screen.
    if (title) {
        title->setFocus(Qt::OtherFocusReason);
        return;
    }
    page->setFocus(Qt::OtherFocusReason);
}

QWidget* Router::focusedControl() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && isAncestorOf(focused) ? focused : nullptr;
}

// Called after focusTop(), so a usable opener takes the focus from the page itself.
void Router::returnFocusTo(QWidget* opener) {
    // Only a control still on the page now shown: it may have been rebuilt since.
    if (!opener || !opener->isVisible() || !opener->isEnabled() || !isAncestorOf(opener)) return;
    QWidget* page = currentInnerPage() ? currentInnerPage() : currentPage();
    if (page && (page == opener || page->isAncestorOf(opener)))
        opener->setFocus(Qt::OtherFocusReason);
}

void Router::notify(const QString& before) {
    const QString now = location();
    if (now != before) emit locationChanged(now);
}

void Router::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Where a reader starts once the window shows: the first screen's title.
    // Given here rather than when the first page was built: placing the router
    // in its window drops the focus it held.
    QWidget* focused = window()->focusWidget();
    if (!focused || !isAncestorOf(focused)) focusTop(false);
}

// Covered layers are resized as well, so they fit when back() uncovers them.
void Router::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Layer& layer : layers_)
        if (layer.page.widget) layer.page.widget->resize(size());
}

void Router::keyPressEvent(QKeyEvent* event) {
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
    const bool backKey = event->key() == Qt::Key_Back;
    // With nothing to go back to, the key is left to QWidget, so a surrounding dialog can still
    // use Escape.
    if ((escape || altLeft || backKey) && canGoBack()) {
        back();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Router::mousePressEvent(QMouseEvent* event) {
    // The same rule for the mouse's back button.
    if (event->button() == Qt::BackButton && canGoBack()) {
        back();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tk
