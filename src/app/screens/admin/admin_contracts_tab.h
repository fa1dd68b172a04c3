// The console page at "/admin/contracts": the shared showcase layout with its texts.
#pragma once

#include "app/screens/admin/console_showcase_page.h"

namespace zarvel::app {

class AdminContractsTab : public ConsoleShowcasePage {
    Q_OBJECT
public:
    explicit AdminContractsTab(QWidget* parent = nullptr);
};

}  // namespace zarvel::app
