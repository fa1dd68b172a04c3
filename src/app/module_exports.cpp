// The module's exported C symbols: its entry point for the engine and the task
// handler for the scheduler's runner. Nothing else crosses the boundary.
#include <QString>
#include <QWidget>

#include "app/main.h"
#include "app/services/booking_sync_service.h"
#include "zarvel/module.h"

// The module ignores the host's arguments.
extern "C" ZARVEL_MODULE_EXPORT int zarvel_module_main(const ZarvelModuleContext* context) {
    if (!context) return 1;
    return zarvel::app::runModule(static_cast<QWidget*>(context->view),
                                  QString::fromUtf8(context->assets_path));
}

// The background runner's way in: the handler for one run of the booking poll.
extern "C" ZARVEL_MODULE_EXPORT ZarvelTaskHandler callbackDispatcher(void) {
    return [](const char* taskName, const char* inputJson) -> bool {
        return zarvel::app::BookingSyncService::handleTask(taskName, inputJson);
    };
}
