// The module's exported C symbols: its entry point for the engine. Nothing else
// crosses the boundary.
#include "app/main.h"
#include "zarvel/module.h"

extern "C" ZARVEL_MODULE_EXPORT int zarvel_module_main(const ZarvelModuleContext* context) {
    return context ? zarvel::app::runModule(*context) : 1;
}
