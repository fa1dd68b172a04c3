/*
 * Frames the console pages and keeps the bar in step with the router. A page's position in
 * pagePaths() is also its entry's index: a tap turns index into path, and a changed location is
 * turned back into an index. The router is looked up on show, after which followLocation moves the
 * selection. Keyboard focus follows an order computed anew on each Tab press.
 */
#include "app/screens/admin/admin_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/routing/router.h"
#include "toolkit/ui/controls/bottom_navigation_bar.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {

// The bar's items, in the order of the console's pages (routes::consolePages()).
struct Entry {
    const char* icon;
    tk::TranslatedText label;
};

// Built once, on the first call. QT_TRANSLATE_NOOP only marks a text for translation, so the
// shared list holds source texts and not one language's wording.
const QList<Entry>& entries() {
    static const QList<Entry> list{
        {"dashboard", {"AdminScreen", QT_TRANSLATE_NOOP("AdminScreen", "لوحة التحكم")}},
        {"sensors", {"AdminScreen", QT_TRANSLATE_NOOP("AdminScreen", "مباشر")}},
        {"psychology", {"AdminScreen", "AI"}},
        {"description", {"AdminScreen", QT_TRANSLATE_NOOP("AdminScreen", "العقود")}},
        {"settings", {"AdminScreen", QT_TRANSLATE_NOOP("AdminScreen", "الإعدادات")}},
    };
    return list;
}

}  // namespace

AdminScreen::AdminScreen(QWidget* content, const QString& location, QWidget* parent)
    : QWidget(parent), content_(content) {
    setObjectName(QStringLiteral("AdminScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::background);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content, 1);

    QList<tk::BottomNavigationItem> items;
    for (const Entry& entry : entries())
        items.append({QString::fromLatin1(entry.icon), entry.label, {}});
    bar_ = new tk::BottomNavigationBar(AppStyles::bottomNavigationBar(), items);
    bar_->setAccessibleName(QCoreApplication::translate("AdminScreen", "أقسام لوحة التحكم"));
    // An unknown or empty location gives -1, which is raised to 0 so that the first entry starts
    // selected.
    bar_->setCurrentIndex(std::max(0, pageIndexOf(location)));
    // value() yields an empty path for an index out of range, where at() would assert.
    connect(bar_, &tk::BottomNavigationBar::tapped, this,
            [this](int index) { goTo(this, pagePaths().value(index)); });
    // Within the content column, like every bar of the app.
    layout->addWidget(tk::centredColumn(bar_, AppWidth::column));
}

const QStringList& AdminScreen::pagePaths() {
    return routes::consolePages();
}

// The query is cut off and the rest must match exactly: "/admin/live?x=1" finds "/admin/live", but
// "/admin/live/1" gives -1.
int AdminScreen::pageIndexOf(const QString& location) {
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    return static_cast<int>(pagePaths().indexOf(path));
}

// A location outside the console leaves the selection as it was.
void AdminScreen::followLocation(const QString& location) {
    const int index = pageIndexOf(location);
    if (index >= 0) bar_->setCurrentIndex(index);
}

QList<QWidget*> AdminScreen::tabOrder() const {
    // The page's controls in their chain order, then the bar from its start
    // edge: the router adds each new page after the bar in the focus chain.
    QList<QWidget*> order;
    // The focus chain is a ring, so the walk ends on coming back to this widget.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // Visibility is tested relative to the content, so its controls still count while the
        // content itself is hidden.
        if (!content_->isAncestorOf(w) || w->focusProxy() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(content_))
            continue;
        order.append(w);
    }
    for (int i = 0; i < bar_->count(); ++i) order.append(bar_->item(i));
    return order;
}

bool AdminScreen::focusNextPrevChild(bool next) {
    const QList<QWidget*> order = tabOrder();
    const qsizetype count = order.size();
    if (count == 0) return QWidget::focusNextPrevChild(next);
    const qsizetype index = order.indexOf(QApplication::focusWidget());
    // Adding count keeps the remainder from going negative: with 7 widgets, back from 0 gives (0 -
    // 1 + 7) % 7 = 6. Focus outside the list enters at the first widget, or at the last when going
    // back.
    const qsizetype target =
        index < 0 ? (next ? 0 : count - 1) : (index + (next ? 1 : -1) + count) % count;
    order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void AdminScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Connects once only; if no router was found, the next show tries again.
    if (router_) return;
    router_ = tk::Router::of(this);
    if (!router_) return;
    connect(router_, &tk::Router::locationChanged, this, &AdminScreen::followLocation);
    // Catches up with a location set before the connection existed.
    followLocation(router_->location());
    // The window's first focus goes to the page's title (or the page), not to
    // the bar under it.
    if (!window()->focusWidget()) {
        QWidget* title = tk::accessible::screenTitleIn(content_);
        (title ? title : content_)->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace zarvel::app
