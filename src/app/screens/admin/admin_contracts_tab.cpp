/*
 * Passes the contracts page's texts and icon names to ConsoleShowcasePage, which does the layout,
 * and sets an object name to find the widget by.
 */
#include "app/screens/admin/admin_contracts_tab.h"

namespace zarvel::app {

AdminContractsTab::AdminContractsTab(QWidget* parent)
    : ConsoleShowcasePage({QStringLiteral("العقود"), QStringLiteral("description"),
                           QStringLiteral("العقود"), QStringLiteral("إدارة عقود المستأجرين"),
                           QStringLiteral("add"), QStringLiteral("إضافة عقد")},
                          parent) {
    setObjectName(QStringLiteral("AdminContractsTab"));
}

}  // namespace zarvel::app
