// The console page at "/admin/live": the shared showcase layout with its texts.
#pragma once

#include "app/screens/admin/console_showcase_page.h"

namespace zarvel::app {

class AdminLiveTab : public ConsoleShowcasePage {
    Q_OBJECT
public:
    explicit AdminLiveTab(QWidget* parent = nullptr);
};

}  // namespace zarvel::app
