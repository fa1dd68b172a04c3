/*
 * Places two widgets side by side in a one-to-two width ratio through the layout's stretch
 * factors, and paints the plate they sit on.
 */
#include "app/widgets/bottom_action_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"

namespace zarvel::app {

BottomActionBar::BottomActionBar(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(AppSpacing::lg, AppSpacing::lg, AppSpacing::lg, AppSpacing::lg);
    layout->setSpacing(AppSpacing::md);
    layout->addWidget(first, 1);
    layout->addWidget(second, 2);
}

void BottomActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::surface);
    // Drawn after the surface fill, which covers the whole bar and would hide it.
    painter.fillRect(QRect(0, 0, width(), 1), AppTheme::border);
}

}  // namespace zarvel::app
