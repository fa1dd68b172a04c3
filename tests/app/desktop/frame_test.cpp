// One content column on desktop windows: on every screen of the route map, at
// the usual desktop sizes, whatever a user reads or presses stands inside the
// centred column — none wider, none beyond its edges (title bars, bottom bars,
// forms, menus, tab strips and the home dock included) — and no text is cut
// while the row it stands in has room for the whole of it.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>

#include "app/theme/app_metrics.h"
#include "desktop_fixture.h"
#include "shots.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/paragraph.h"

using namespace zarvel::testing;

namespace {

const QSize kDesktopSizes[] = {kDesktopWindow, {1920, 1080}};

// What a user reads or presses: a focus stop, a tab strip, a text. Scroll areas
// (long lists among them) and pagers hold pages, whose parts are looked at one
// by one.
bool readOrPressed(const QWidget* widget) {
    if (qobject_cast<const QAbstractScrollArea*>(widget) ||
        qobject_cast<const tk::PagedView*>(widget))
        return false;
    if (widget->focusPolicy() & Qt::TabFocus) return true;
    if (qobject_cast<const tk::TabStrip*>(widget)) return true;
    if (qobject_cast<const tk::Paragraph*>(widget)) return true;
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label) return !label->text().isEmpty();
    return widget->inherits("zarvel::app::CardText");
}

QString describe(const QWidget* widget, const QRect& shown) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text().left(24);
    if (text.isEmpty()) text = widget->accessibleName().left(24);
    return QStringLiteral("%1 '%2' '%3' at %4..%5 (%6 wide)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(shown.left())
        .arg(shown.right())
        .arg(shown.width());
}

// The widgets of `window` that show outside the column centred in it.
QStringList outsideTheColumn(QWidget* window) {
    const int column = std::min(window->width(), zarvel::app::AppWidth::column);
    const int left = (window->width() - column) / 2;
    const QRect band(left, 0, column, window->height());
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !readOrPressed(widget)) continue;
        // The part of it on screen: scrolled-away parts do not count.
        const QRect shown = widget->visibleRegion().boundingRect();
        if (shown.isEmpty()) continue;
        const QRect inWindow(widget->mapTo(window, shown.topLeft()), shown.size());
        if (!band.contains(inWindow)) faults << describe(widget, inWindow);
    }
    return faults;
}

// How much wider a text of `widget` would be whole: what the widget recorded
// as cut, or a one-line label that Qt clips.
int shortfall(const QWidget* widget) {
    const int cut = tk::text::cutShortfall(widget);
    if (cut > 0) return cut;
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->wordWrap() || label->text().isEmpty() ||
        label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
        return 0;
    const int whole = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
    return std::max(0, whole - label->contentsRect().width());
}

// The room beside `widget` in its parent's row: the row's width that none of
// the widgets in it takes, and what they take beyond their own size hints.
int roomBeside(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) return 0;
    // Equal cells are drawn so: a card cuts its title in its own cell.
    const auto* grid = qobject_cast<const tk::FixedGrid*>(parent->layout());
    if (grid && !grid->fitsToContent()) return 0;
    const QRect area = parent->layout() ? parent->layout()->contentsRect() : parent->contentsRect();
    const QRect self = widget->geometry();
    int left = self.left();
    int right = self.right();
    int spare = 0;
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == widget || sibling->isWindow() || !sibling->isVisible()) continue;
        const QRect other = sibling->geometry();
        // Another row, or a layer over this one.
        if (other.bottom() < self.top() || other.top() > self.bottom()) continue;
        if (other.right() >= self.left() && other.left() <= self.right()) continue;
        left = std::min(left, other.left());
        right = std::max(right, other.right());
        const int need = std::max(sibling->sizeHint().width(), sibling->minimumSizeHint().width());
        if (need > 0) spare += std::max(0, other.width() - need);
    }
    return std::max(0, area.width() - (right - left + 1)) + spare;
}

// The visible texts of `window` cut while their row has room for them whole.
QStringList cutWithRoom(QWidget* window) {
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->visibleRegion().isEmpty()) continue;
        const int missing = shortfall(widget);
        if (missing <= 0) continue;
        const int room = roomBeside(widget);
        if (room < missing) continue;
        const QRect shown(widget->mapTo(window, QPoint()), widget->size());
        faults << describe(widget, shown) +
                      QStringLiteral(": %1 px short, %2 px free beside it").arg(missing).arg(room);
    }
    return faults;
}

class Frame : public DesktopFixture {
protected:
    // `who` names the pictures saved when ZARVEL_SHOT_DIR asks for them.
    void walk(const QStringList& locations, const QString& who) {
        for (const QSize size : kDesktopSizes) {
            for (const QString& location : locations) {
                SCOPED_TRACE(
                    (location + QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height()))
                        .toStdString());
                tk::Router& shown = openLoaded(location, size);
                saveShot(&shown, QStringLiteral("%1%2_%3x%4")
                                     .arg(who, QString(location).replace(QLatin1Char('/'),
                                                                         QLatin1Char('_')))
                                     .arg(size.width())
                                     .arg(size.height()));
                const QStringList faults = outsideTheColumn(&shown);
                EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
                shown.grab();  // paints every text, which records the cut ones
                const QStringList cut = cutWithRoom(&shown);
                EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
            }
        }
    }
};

TEST_F(Frame, EveryScreenStaysInTheColumnSignedOut) {
    QStringList locations = routeMapLocations();
    locations << QStringLiteral("/no/such/page");
    walk(locations, QStringLiteral("out"));
}

TEST_F(Frame, EveryScreenStaysInTheColumnSignedInAsAdministrator) {
    signInAsAdmin();
    walk(routeMapLocations(), QStringLiteral("admin"));
}

}  // namespace
