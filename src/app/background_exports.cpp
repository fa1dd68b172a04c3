// The module's background part (data/app_background.so): the same task handler
// that app.so's callbackDispatcher gives, built with only what one booking poll
// needs (Qt Core, Network and D-Bus, the secure store). The scheduler's runner
// loads this one, so a run maps none of the interface's libraries, fonts or screens.
#include "app/services/booking_sync_service.h"
#include "zarvel/module.h"

extern "C" ZARVEL_MODULE_EXPORT ZarvelTaskHandler callbackDispatcher(void) {
    return [](const char* taskName, const char* inputJson) -> bool {
        return zarvel::app::BookingSyncService::handleTask(taskName, inputJson);
    };
}
