// The console page at "/admin/ai": the shared showcase layout with its texts.
#pragma once

#include "app/screens/admin/console_showcase_page.h"

namespace zarvel::app {

class AdminAiTab : public ConsoleShowcasePage {
    Q_OBJECT
public:
    explicit AdminAiTab(QWidget* parent = nullptr);
};

}  // namespace zarvel::app
