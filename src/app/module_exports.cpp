// The module's exported C symbols: its entry point for the engine and the task
// handler for the scheduler's runner. Nothing else crosses the boundary.
#include <QObject>
#include <QString>
#include <QWidget>

#include "app/host_services.h"
#include "app/main.h"
#include "app/services/booking_sync_service.h"
#include "zarvel/module.h"

// The module ignores the host's arguments.
extern "C" ZARVEL_MODULE_EXPORT int zarvel_module_main(const ZarvelModuleContext* context) {
    if (!context) return 1;
    auto* view = static_cast<QWidget*>(context->view);
    if (!view) return 1;
    zarvel::app::HostServices host = zarvel::app::HostServices::fromContext(*context);
    // The engine's lookup is good only while its view lives.
    QObject::connect(view, &QObject::destroyed, [host]() mutable { host.detach(); });
    zarvel::app::registerHostServices(host);
    return zarvel::app::runModule(view, QString::fromUtf8(context->assets_path));
}

// The background runner's way in: the handler for one run of the booking poll.
extern "C" ZARVEL_MODULE_EXPORT ZarvelTaskHandler callbackDispatcher(void) {
    return [](const char* taskName, const char* inputJson) -> bool {
        return zarvel::app::BookingSyncService::handleTask(taskName, inputJson);
    };
}
