/*
 * What crosses between the engine and the application module: two exported C
 * symbols and the context the entry point receives. Nothing else.
 */
#ifndef ZARVEL_MODULE_H
#define ZARVEL_MODULE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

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

/* ---- Platform services ----
 *
 * A host publishes each service through the engine's registrar for its name
 * (engine.h); the module finds it with ZarvelModuleContext.lookup_service. A
 * published object is a table that begins with a ZarvelServiceHeader. The host
 * allocates and frees the table; it stays valid until the engine shuts down or
 * the host publishes another one under the same name, so the module looks it up
 * again for each use rather than keeping the pointer. Every function is called on
 * the host's (main) thread, returns at once, and keeps no pointer it was given. */

/* Registrar names. */
#define ZARVEL_SERVICE_SECURE_STORAGE "secure_storage"
#define ZARVEL_SERVICE_GEOLOCATION "geolocation"
#define ZARVEL_SERVICE_PERMISSIONS "permissions"
#define ZARVEL_SERVICE_SHARE "share"
#define ZARVEL_SERVICE_URL_LAUNCHER "url_launcher"

/* What a host publishes for a service it has no implementation of here, so that
 * the module can tell "not on this system" from "no host". */
#define ZARVEL_SERVICE_NOT_AVAILABLE "not available on this system"

typedef struct {
    /* The layout of the table that follows: a later version only appends
     * functions, so a module uses a table whose version is at least the one it
     * was built against. */
    uint32_t version;
    /* 0: the table has no functions; `status` says why. */
    uint32_t available;
    const char* status; /* UTF-8, never NULL */
} ZarvelServiceHeader;

typedef enum {
    ZARVEL_SERVICE_OK = 0,
    ZARVEL_SERVICE_NOT_FOUND = 1, /* no entry under that key */
    ZARVEL_SERVICE_REFUSED = 2,   /* against the service's rules (a URL scheme) */
    ZARVEL_SERVICE_NO_STORE = 3,  /* the system offers no usable store right now */
    ZARVEL_SERVICE_FAILED = 4,    /* anything else; the error says what */
} ZarvelServiceStatus;

/* A readable reason, UTF-8, cut to fit; filled only when the status is not OK. */
typedef struct {
    char message[512];
} ZarvelServiceError;

/* Receives a text the service hands back; the text is valid only during the call. */
typedef void (*ZarvelTextSink)(void* sink_context, const char* text, size_t length);

/* Per-user secrets, encrypted at rest by the system. Keys and values are UTF-8. */
#define ZARVEL_SECURE_STORAGE_VERSION 1
typedef struct ZarvelSecureStorage ZarvelSecureStorage;
struct ZarvelSecureStorage {
    ZarvelServiceHeader header;
    /* OK and the value through `sink`, or NOT_FOUND. */
    ZarvelServiceStatus (*read)(const ZarvelSecureStorage* self, const char* key,
                                ZarvelTextSink sink, void* sink_context, ZarvelServiceError* error);
    /* Replaces any earlier value. */
    ZarvelServiceStatus (*write)(const ZarvelSecureStorage* self, const char* key,
                                 const char* value, size_t value_length, ZarvelServiceError* error);
    /* Removing a key that is not there is OK. */
    ZarvelServiceStatus (*remove)(const ZarvelSecureStorage* self, const char* key,
                                  ZarvelServiceError* error);
};

/* Opens web, map, e-mail, chat and telephone links in the user's own programs. */
#define ZARVEL_URL_LAUNCHER_VERSION 1
typedef struct ZarvelUrlLauncher ZarvelUrlLauncher;
struct ZarvelUrlLauncher {
    ZarvelServiceHeader header;
    /* OK when `url` is allowed and the system has a program for it; nothing opens. */
    ZarvelServiceStatus (*can_open)(const ZarvelUrlLauncher* self, const char* url,
                                    ZarvelServiceError* error);
    /* Hands `url` to that program; REFUSED for a scheme the host does not open. */
    ZarvelServiceStatus (*open)(const ZarvelUrlLauncher* self, const char* url,
                                ZarvelServiceError* error);
};

#ifdef __cplusplus
}
#endif

#endif /* ZARVEL_MODULE_H */
