/*
 * Fills the shared showcase page with the title, icon and texts for live monitoring; the layout
 * itself comes from the base class.
 */
#include "app/screens/admin/admin_live_tab.h"

namespace zarvel::app {

AdminLiveTab::AdminLiveTab(QWidget* parent)
    : ConsoleShowcasePage(
          {QStringLiteral("المباشر"), QStringLiteral("sensors"), QStringLiteral("مراقبة مباشرة"),
           QStringLiteral("المراقبة الحية للمحطة والمتاجر"), QStringLiteral(""),
           QStringLiteral("")},
          parent) {
    setObjectName(QStringLiteral("AdminLiveTab"));
}

}  // namespace zarvel::app
