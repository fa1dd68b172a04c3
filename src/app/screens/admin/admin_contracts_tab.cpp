/*
 * Supplies the shared showcase page with icon names and texts translated once, while the page is
 * constructed; layout and behaviour come from the base class, and this constructor adds only an
 * object name.
 */
#include "app/screens/admin/admin_contracts_tab.h"

#include <QCoreApplication>

namespace zarvel::app {

AdminContractsTab::AdminContractsTab(QWidget* parent)
    : ConsoleShowcasePage(
          {QCoreApplication::translate("AdminContractsTab", "العقود"),
           QStringLiteral("description"),
           QCoreApplication::translate("AdminContractsTab", "العقود"),
           QCoreApplication::translate("AdminContractsTab", "إدارة عقود المستأجرين"),
           QStringLiteral("add"), QCoreApplication::translate("AdminContractsTab", "إضافة عقد")},
          parent) {
    setObjectName(QStringLiteral("AdminContractsTab"));
}

}  // namespace zarvel::app
