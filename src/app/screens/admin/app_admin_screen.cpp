/*
 * Keeps a tab strip and a pager on the same index and decides which pages hold a live tab. A tap
 * goes through onTabChosen, which builds the target page and starts the move; the pager's
 * pageChanged goes through onPageChanged, which updates the strip. Slot geometry changes and page
 * changes both end in scheduleSync, which queues one syncSlots pass to build slots in view and
 * discard the others. jumpTarget_ links the two paths, keeping pages passed during a jump empty.
 */
#include "app/screens/admin/app_admin_screen.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/screens/admin/admin_bookings_tab.h"
#include "app/screens/admin/banners_tab.h"
#include "app/screens/admin/stats_tab.h"
#include "app/screens/admin/tab_slot.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"

namespace zarvel::app {

AppAdminScreen::AppAdminScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppAdminScreen"));
    tk::PageScaffold* page =
        addScreenPage(this, QCoreApplication::translate("AppAdminScreen", "لوحة التطبيق"));
    bar_ = page->titleBar();
    _tabs = new tk::TabStrip(AppStyles::tabStrip(),
                             {QCoreApplication::translate("AppAdminScreen", "الإحصائيات"),
                              QCoreApplication::translate("AppAdminScreen", "الإعلانات"),
                              QCoreApplication::translate("AppAdminScreen", "الحجوزات")});
    _tabs->setAccessibleName(QCoreApplication::translate("AppAdminScreen", "أقسام لوحة التطبيق"));
    bar_->setBottomWidget(_tabs);

    pager_ = new tk::PagedView;
    pager_->setAccessibleName(QCoreApplication::translate("AppAdminScreen", "لوحة التطبيق"));
    // The order must match the strip's labels above: one index addresses the strip, slots_ and the
    // pager alike.
    const QList<TabSlot::Factory> factories{
        [] { return new StatsTab; },
        [] { return new BannersTab; },
        [] { return new AdminBookingsTab; },
    };
    for (const auto& factory : factories) {
        auto* slot = new TabSlot(factory);
        slots_.append(slot);
        pager_->addPage(slot);
        connect(slot, &TabSlot::geometryChanged, this, &AppAdminScreen::scheduleSync);
    }
    page->setBody(pager_);
    slots_.first()->ensureBuilt();

    // Connected last, so signals raised while the strip and pager are being filled do not reach
    // the handlers.
    connect(_tabs, &tk::TabStrip::currentChanged, this, &AppAdminScreen::onTabChosen);
    connect(pager_, &tk::PagedView::pageChanged, this, &AppAdminScreen::onPageChanged);
}

AdminTab* AppAdminScreen::tab(int index) const {
    return index >= 0 && index < slots_.size() ? slots_[index]->tab() : nullptr;
}

// On a tap from page 0 to page 2, jumpTarget_ becomes 2, so syncSlots skips page 1 while it slides
// past. A tap on the current page sets -1 instead, since no page change may follow to clear the
// target, and a stale one would stop other pages from being built.
void AppAdminScreen::onTabChosen(int index) {
    // A tap moves straight to its page: pages passed on the way are not built.
    jumpTarget_ = index == pager_->currentIndex() ? -1 : index;
    slots_[index]->ensureBuilt();
    pager_->animateToPage(index);
}

void AppAdminScreen::onPageChanged(int index) {
    jumpTarget_ = -1;
    _tabs->setCurrentIndex(index);
    scheduleSync();
}

void AppAdminScreen::scheduleSync() {
    // Once the pager has placed every page: halfway through a layout pass the
    // page moving in may still look out of view.
    if (syncScheduled_) return;
    syncScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so a geometry change caused by building or discarding a tab
            // can queue another one.
            syncScheduled_ = false;
            syncSlots();
        },
        Qt::QueuedConnection);
}

void AppAdminScreen::syncSlots() {
    // Before the pager has a size every page looks out of view.
    if (!pager_->isAttached()) return;
    for (int i = 0; i < slots_.size(); ++i) {
        TabSlot* slot = slots_[i];
        if (slot->isInView()) {
            if (jumpTarget_ < 0 || jumpTarget_ == i) slot->ensureBuilt();
        } else if (!pager_->isMoving()) {
            // Reached only when the pager is at rest: during a swipe or an animation, a page that
            // has just left the view keeps its tab.
            slot->discard();
        }
    }
}

}  // namespace zarvel::app
