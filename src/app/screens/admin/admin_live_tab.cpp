/*
 * Hands the base page icon names and texts translated during construction, then sets the object
 * name; everything the page shows or does comes from that base class.
 */
#include "app/screens/admin/admin_live_tab.h"

#include <QCoreApplication>

namespace zarvel::app {

AdminLiveTab::AdminLiveTab(QWidget* parent)
    : ConsoleShowcasePage(
          {QCoreApplication::translate("AdminLiveTab", "المباشر"), QStringLiteral("sensors"),
           QCoreApplication::translate("AdminLiveTab", "مراقبة مباشرة"),
           QCoreApplication::translate("AdminLiveTab", "المراقبة الحية للمحطة والمتاجر"),
           QStringLiteral(""), QStringLiteral("")},
          parent) {
    setObjectName(QStringLiteral("AdminLiveTab"));
}

}  // namespace zarvel::app
