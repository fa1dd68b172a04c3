/*
 * Creates a tab on demand through the factory and drops it again, so at most one tab is current
 * per slot; geometryChanged() tells listeners when to test isInView() again.
 */
#include "app/screens/admin/tab_slot.h"

#include <QVBoxLayout>

#include "app/screens/admin/admin_tab.h"

namespace zarvel::app {

TabSlot::TabSlot(Factory factory, QWidget* parent) : QWidget(parent), factory_(std::move(factory)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TabSlot::ensureBuilt() {
    if (tab_) return;
    tab_ = factory_();
    layout()->addWidget(tab_);
    // A child added to a parent already on screen is not shown immediately by itself.
    if (isVisible()) tab_->show();
}

void TabSlot::discard() {
    if (!tab_) return;
    AdminTab* tab = tab_;
    // Cleared first, so tab() is already null while the old tab is being taken down.
    tab_ = nullptr;
    tab->markDiscarded();
    layout()->removeWidget(tab);
    tab->hide();
    tab->deleteLater();
}

bool TabSlot::isInView() const {
    const QWidget* view = parentWidget();
    return view && geometry().intersects(view->rect());
}

void TabSlot::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit geometryChanged();
}

void TabSlot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit geometryChanged();
}

}  // namespace zarvel::app
