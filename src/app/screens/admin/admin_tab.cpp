#include "app/screens/admin/admin_tab.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/theme/app_styles.h"
#include "toolkit/ui/feedback/progress_ring.h"

namespace zarvel::app {

AdminTab::AdminTab(QWidget* parent) : QWidget(parent) {
    views_ = new QStackedLayout(this);
    ring_ = new QWidget;
    auto* centre = new QVBoxLayout(ring_);
    auto* ring = new tk::ProgressRing(AppStyles::progressRing());
    ring->setAccessibleName(QStringLiteral("جارٍ التحميل"));
    centre->addWidget(ring, 0, Qt::AlignCenter);
    views_->addWidget(ring_);
}

}  // namespace zarvel::app
