/*
 * Supplies the texts and icon name for a ConsoleShowcasePage and adds no behaviour of its own; the
 * texts are translated once, when the page is constructed.
 */
#include "app/screens/admin/admin_ai_tab.h"

#include <QCoreApplication>

namespace zarvel::app {

AdminAiTab::AdminAiTab(QWidget* parent)
    : ConsoleShowcasePage(
          {QCoreApplication::translate("AdminAiTab", "الذكاء الاصطناعي"),
           QStringLiteral("psychology"), QCoreApplication::translate("AdminAiTab", "مساعد AI"),
           QCoreApplication::translate("AdminAiTab", "تحليل البيانات والتوقعات"),
           QStringLiteral(""), QStringLiteral("")},
          parent) {
    setObjectName(QStringLiteral("AdminAiTab"));
}

}  // namespace zarvel::app
