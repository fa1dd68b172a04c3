#include "app/screens/admin/console_parts.h"
#include "app/theme/app_metrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/title_bar.h"

namespace zarvel::app {

tk::PageScaffold* consolePage(QWidget* page, const QString& title) {
    return addScreenPage(page, title, Back::hidden);
}

QScrollArea* scrollingColumn(const QString& name, QVBoxLayout** column) {
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    // The glass cards paint their shadow inside their own margins.
    const int inset = AppSpacing::pageInset - AppStyles::glassPanel().margins.left();
    col->setContentsMargins(inset, AppSpacing::sm, inset, AppSpacing::xxl);
    col->setSpacing(0);
    scroll->setWidget(tk::centredColumn(content, AppWidth::column));
    *column = col;
    return scroll;
}

tk::Card* glassCard() {
    return new tk::Card(AppStyles::glassPanel());
}

}  // namespace zarvel::app
