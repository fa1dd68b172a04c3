/*
 * Passes the AI page's texts and icon name to ConsoleShowcasePage, which does the layout, and sets
 * an object name to find the widget by.
 */
#include "app/screens/admin/admin_ai_tab.h"

namespace zarvel::app {

AdminAiTab::AdminAiTab(QWidget* parent)
    : ConsoleShowcasePage({QStringLiteral("الذكاء الاصطناعي"), QStringLiteral("psychology"),
                           QStringLiteral("مساعد AI"), QStringLiteral("تحليل البيانات والتوقعات"),
                           QStringLiteral(""), QStringLiteral("")},
                          parent) {
    setObjectName(QStringLiteral("AdminAiTab"));
}

}  // namespace zarvel::app
