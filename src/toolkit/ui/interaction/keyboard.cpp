#include "toolkit/ui/interaction/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "toolkit/ui/paint/mirror.h"

namespace tk::keyboard {
namespace {

constexpr const char* kScope = "tkFocusScope";
constexpr const char* kArrowGroup = "tkArrowGroup";
constexpr const char* kPressable = "tkAccessiblePressable";  // set by accessible::setRole
constexpr const char* kArrowsPassOn = "tkArrowsPassOn";
constexpr const char* kReadingRank = "tkReadingRank";
constexpr int kRevealMargin = 16;
// Room kept below a revealed widget for bars floating over the bottom of a page.
constexpr int kRevealBottomRoom = 96;

bool isScope(const QWidget* widget) {
    return widget->isWindow() || widget->property(kScope).toBool();
}

bool isFrameOnly(const QWidget* widget);

bool isStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->focusProxy() &&
           !isFrameOnly(widget);
}

// A plain scroll area is a frame, not a control: its content is what Tab visits
// (and scrolls into view). So is a pager whose pages hold controls: they are
// visited, and the pager turns to show them. Text editors and item views, and
// pagers of pictures, stay stops.
bool isFrameOnly(const QWidget* widget) {
    if (qobject_cast<const QScrollArea*>(widget)) return true;
    if (!dynamic_cast<const Pager*>(widget)) return false;
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) { return isStop(w); });
}

int startEdge(const QRect& rect, bool rightToLeft) {
    return rightToLeft ? -rect.right() : rect.left();
}

// Reading order of two siblings: by their ranks where both have one; else
// rows from the top, and within a row (tops close compared with the smaller
// height) from the start edge.
bool readsBefore(const QWidget* a, const QWidget* b, bool rightToLeft) {
    const QVariant rankA = a->property(kReadingRank);
    const QVariant rankB = b->property(kReadingRank);
    if (rankA.isValid() && rankB.isValid() && rankA.toInt() != rankB.toInt())
        return rankA.toInt() < rankB.toInt();
    const QRect ra = a->geometry();
    const QRect rb = b->geometry();
    const int rowTolerance = std::min(ra.height(), rb.height()) / 2;
    if (std::abs(ra.top() - rb.top()) > rowTolerance) return ra.top() < rb.top();
    return startEdge(ra, rightToLeft) < startEdge(rb, rightToLeft);
}

QList<QWidget*> visibleChildren(QWidget* parent, QWidget* scope) {
    QList<QWidget*> children;
    const bool rtl = Mirror::isRightToLeft(parent);
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisibleTo(scope)) continue;
        if (child->property(kScope).toBool()) continue;  // a dialog cycles on its own
        // Stable insertion keeps creation order among widgets that tie.
        auto at = std::find_if(children.begin(), children.end(),
                               [&](QWidget* placed) { return readsBefore(child, placed, rtl); });
        children.insert(at, child);
    }
    return children;
}

// One of a set of exclusive choices: Qt leaves only the chosen one a Tab stop,
// and the arrows reach the others.
bool isExclusiveChoice(const QWidget* widget) {
    auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() && button->autoExclusive() && button->isEnabled();
}

void collect(QWidget* parent, QWidget* scope, QList<QWidget*>& out, bool withChoices = false) {
    for (QWidget* child : visibleChildren(parent, scope)) {
        if (isStop(child) || (withChoices && isExclusiveChoice(child))) out.append(child);
        collect(child, scope, out, withChoices);
    }
}

QWidget* arrowGroupOf(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->property(kArrowGroup).toBool()) return p;
    return nullptr;
}

bool takesTab(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->tabChangesFocus();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->tabChangesFocus();
    return false;
}

bool moveTab(bool forward) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || takesTab(focus)) return false;
    const QList<QWidget*> chain = focusChain(scopeOf(focus));
    if (chain.isEmpty()) return false;
    const qsizetype count = chain.size();
    qsizetype index = chain.indexOf(focus);
    QWidget* target = nullptr;
    if (index >= 0) {
        target = chain[(index + (forward ? 1 : count - 1)) % count];
    } else {
        // Focus on a page or a frame: continue with the first stop inside it.
        auto inside = std::find_if(chain.begin(), chain.end(),
                                   [focus](QWidget* w) { return focus->isAncestorOf(w); });
        target = inside != chain.end() ? *inside : (forward ? chain.first() : chain.last());
    }
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The stop of the focused widget's arrow group nearest in the arrow's direction.
bool moveArrow(int key) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    QWidget* group = arrowGroupOf(focus);
    if (!group) return false;
    QList<QWidget*> stops;
    collect(group, group, stops, true);
    if (!stops.contains(focus)) return false;
    const QPoint from = focus->mapTo(group, focus->rect().center());
    QWidget* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    for (QWidget* candidate : stops) {
        if (candidate == focus) continue;
        const QPoint to = candidate->mapTo(group, candidate->rect().center());
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        int along = 0;
        int across = 0;
        switch (key) {
            case Qt::Key_Left:
                along = -dx, across = dy;
                break;
            case Qt::Key_Right:
                along = dx, across = dy;
                break;
            case Qt::Key_Up:
                along = -dy, across = dx;
                break;
            case Qt::Key_Down:
                along = dy, across = dx;
                break;
            default:
                return false;
        }
        if (along <= 0) continue;
        // Straight ahead first: sideways distance counts double.
        const long score = long(along) + 2L * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // At the group's edge a button keeps the focus: its own arrow handling would
    // jump along the creation order instead. One that hands arrows on lets the
    // key go to its parents (a list under a search field, a scroll area).
    if (!best)
        return qobject_cast<QAbstractButton*>(focus) != nullptr &&
               !focus->property(kArrowsPassOn).toBool();
    best->setFocus(Qt::TabFocusReason);
    // In a set of exclusive choices (tabs) the arrows choose as they move.
    if (auto* button = qobject_cast<QAbstractButton*>(best);
        button && button->isCheckable() && button->autoExclusive() && !button->isChecked())
        button->click();
    return true;
}

bool press(QWidget* focus) {
    if (!focus->isEnabled()) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
        button->click();
        return true;
    }
    if (focus->property(kPressable).toBool()) return QMetaObject::invokeMethod(focus, "click");
    return false;
}

// Whether the keyboard or the pointer was used last: before any input, the
// keyboard (a focus given by code with a keyboard reason shows as such).
bool keyboardLast = true;

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                keyboardLast = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
                keyboardLast = false;
                break;
            default:
                break;
        }
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason)
                reveal(widget);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the event as sent to the focus widget; not again as it bubbles up.
        if (watched != QApplication::focusWidget()) return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
            case Qt::Key_Tab:
                if (modifiers == Qt::NoModifier) return moveTab(true);
                if (modifiers == Qt::ShiftModifier) return moveTab(false);
                return false;
            case Qt::Key_Backtab:
                return (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier && moveTab(false);
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                return modifiers == Qt::NoModifier && moveArrow(key->key());
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return modifiers == Qt::NoModifier && !key->isAutoRepeat() &&
                       press(QApplication::focusWidget());
            default:
                return false;
        }
    }
};

// The start of the span `length` long that shows [from, to) with `margin`
// around it, moving the current span `start` as little as it can.
int shownStart(int start, int length, int from, int to, int margin) {
    from -= margin;
    to += margin;
    if (to - from > length) return (from + to - length) / 2;
    if (to > start + length) return to - length;
    if (from < start) return from;
    return start;
}

// QScrollArea::ensureWidgetVisible() sets the horizontal bar as if the area ran
// left to right; in right to left the bar's value counts from the other end.
void scrollIntoView(QScrollArea* area, QWidget* widget) {
    QWidget* content = area->widget();
    if (!content || !content->isAncestorOf(widget)) return;
    const QRect target(widget->mapTo(content, QPoint()), widget->size());
    const QSize view = area->viewport()->size();
    const QPoint shown = -content->pos();
    const int room = std::max(kRevealMargin, std::min(kRevealBottomRoom, view.height() / 4));
    QScrollBar* vertical = area->verticalScrollBar();
    const int top = shownStart(shown.y(), view.height(), target.top(), target.bottom() + 1, room);
    if (top != shown.y()) vertical->setValue(top);
    QScrollBar* horizontal = area->horizontalScrollBar();
    const int left =
        shownStart(shown.x(), view.width(), target.left(), target.right() + 1, kRevealMargin);
    if (left == shown.x()) return;
    const bool rtl = Mirror::isRightToLeft(area);
    horizontal->setValue(rtl ? content->width() - view.width() - left : left);
}

}  // namespace

bool keyboardInUse() {
    return keyboardLast;
}

void install() {
    static Filter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

void setFocusScope(QWidget* widget) {
    widget->setProperty(kScope, true);
}

void setArrowGroup(QWidget* widget) {
    widget->setProperty(kArrowGroup, true);
}

void setReadingRank(QWidget* widget, int rank) {
    widget->setProperty(kReadingRank, rank);
}

void setArrowsPassOn(QWidget* widget, bool passOn) {
    widget->setProperty(kArrowsPassOn, passOn);
}

QWidget* scopeOf(QWidget* widget) {
    QWidget* w = widget;
    while (w && !isScope(w)) w = w->parentWidget();
    return w ? w : widget->window();
}

QList<QWidget*> focusChain(QWidget* scope) {
    QList<QWidget*> chain;
    if (scope) collect(scope, scope, chain);
    return chain;
}

void reveal(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            scrollIntoView(area, widget);
        } else if (auto* pager = dynamic_cast<Pager*>(p)) {
            pager->turnTo(widget);
        }
    }
}

}  // namespace tk::keyboard
