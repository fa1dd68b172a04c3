/*
 * What crosses between the engine and the application module: two exported C
 * symbols and the context the entry point receives. Nothing else.
 */
#ifndef ZARVEL_MODULE_H
#define ZARVEL_MODULE_H

#include <stdbool.h>

#if defined(_WIN32)
#define ZARVEL_MODULE_EXPORT __declspec(dllexport)
#else
#define ZARVEL_MODULE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Handed to the module's entry point; valid until the engine shuts down. */
typedef struct {
    int argc; /* the host's arguments, UTF-8, without the program path */
    const char* const* argv;
    const char* assets_path; /* absolute path of the asset folder (fonts and the like) */
    void* view;              /* the widget to draw into (QWidget* on Linux) */
    void* engine;            /* opaque, for lookup_service */
    /* The object a platform service published under `name`, or NULL. */
    void* (*lookup_service)(void* engine, const char* name);
} ZarvelModuleContext;

/* The module's default entry point, exported as "zarvel_module_main".
 * Returns 0 when the application is up. */
typedef int (*ZarvelModuleEntry)(const ZarvelModuleContext* context);
#define ZARVEL_MODULE_ENTRY_SYMBOL "zarvel_module_main"

/* Background work: a task handler runs one task and says whether it is done. */
typedef bool (*ZarvelTaskHandler)(const char* task_name, const char* input_json);
/* Exported as "callbackDispatcher": hands the scheduler's runner the task handler. */
typedef ZarvelTaskHandler (*ZarvelCallbackDispatcher)(void);
#define ZARVEL_CALLBACK_DISPATCHER_SYMBOL "callbackDispatcher"

/* Registrar names of the platform services the host may publish. */
#define ZARVEL_SERVICE_SECURE_STORAGE "secure_storage"
#define ZARVEL_SERVICE_GEOLOCATION "geolocation"
#define ZARVEL_SERVICE_PERMISSIONS "permissions"
#define ZARVEL_SERVICE_SHARE "share"
#define ZARVEL_SERVICE_URL_LAUNCHER "url_launcher"

#ifdef __cplusplus
}
#endif

#endif /* ZARVEL_MODULE_H */
