/*
 * The engine's C interface: what a host program needs to start the application
 * module inside one of its windows. Plain C with opaque handles, so that any
 * compiler (including a Win32 host built without Qt) can use it.
 *
 * Lifecycle, as a host sees it:
 *   project  -> ZarvelEngineCreate -> ZarvelViewControllerCreate(w, h, engine)
 *   (the controller takes the engine over; destroying the controller shuts it down)
 *   view     -> native window (HWND on Windows) or QWidget* (Linux, see engine.hpp)
 *   ZarvelEngineSetNextFrameCallback + ZarvelViewControllerForceRedraw
 *   -> the callback runs once, on the host's thread, after the first frame.
 */
#ifndef ZARVEL_ENGINE_H
#define ZARVEL_ENGINE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(ZARVEL_ENGINE_BUILDING)
#define ZARVEL_ENGINE_API __declspec(dllexport)
#else
#define ZARVEL_ENGINE_API __declspec(dllimport)
#endif
#else
#define ZARVEL_ENGINE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZarvelEngineOpaque* ZarvelEngineRef;
typedef struct ZarvelViewControllerOpaque* ZarvelViewControllerRef;
typedef struct ZarvelViewOpaque* ZarvelViewRef;
typedef struct ZarvelRegistrarOpaque* ZarvelRegistrarRef;

/* What the engine is started on. Paths are relative to the program's folder
 * unless absolute. Strings are UTF-8 on Linux; on Windows the paths are wide. */
typedef struct {
#if defined(_WIN32)
    const wchar_t* assets_path;   /* data\<asset folder> */
    const wchar_t* icu_data_path; /* data\<unicode data file> */
    const wchar_t* module_path;   /* data\app.so */
#else
    const char* assets_path;
    const char* icu_data_path;
    const char* module_path; /* data/app.so */
#endif
    const char* entrypoint; /* NULL: the module's default entry point */
    int entrypoint_argc;    /* arguments for the module, UTF-8 */
    const char** entrypoint_argv;
    size_t reserved[4]; /* zero */
} ZarvelEngineProperties;

/* A service's registration function receives the registrar for its name. */
typedef void (*ZarvelServiceRegisterFn)(ZarvelRegistrarRef registrar);
typedef void (*ZarvelNextFrameCallback)(void* user_data);

/* ---- engine ---- */
ZARVEL_ENGINE_API ZarvelEngineRef ZarvelEngineCreate(const ZarvelEngineProperties* project);
/* Only for an engine that was never handed to a view controller. */
ZARVEL_ENGINE_API bool ZarvelEngineDestroy(ZarvelEngineRef engine);
ZARVEL_ENGINE_API void ZarvelEngineSetNextFrameCallback(ZarvelEngineRef engine,
                                                        ZarvelNextFrameCallback callback,
                                                        void* user_data);
ZARVEL_ENGINE_API void ZarvelEngineReloadSystemFonts(ZarvelEngineRef engine);
ZARVEL_ENGINE_API ZarvelRegistrarRef ZarvelEngineGetRegistrarForService(ZarvelEngineRef engine,
                                                                        const char* name);

/* ---- registrar: a registration function publishes its service object here,
 * and the module looks it up by the same name. ---- */
ZARVEL_ENGINE_API const char* ZarvelRegistrarGetName(ZarvelRegistrarRef registrar);
ZARVEL_ENGINE_API void ZarvelRegistrarPublish(ZarvelRegistrarRef registrar, void* service,
                                              void (*destroy)(void* service));

/* ---- view controller ---- */
/* Takes the engine over, loads the module and runs its entry point. NULL on failure
 * (the reason goes to standard error). */
ZARVEL_ENGINE_API ZarvelViewControllerRef ZarvelViewControllerCreate(int width, int height,
                                                                     ZarvelEngineRef engine);
ZARVEL_ENGINE_API void ZarvelViewControllerDestroy(ZarvelViewControllerRef controller);
ZARVEL_ENGINE_API ZarvelEngineRef ZarvelViewControllerGetEngine(ZarvelViewControllerRef controller);
ZARVEL_ENGINE_API ZarvelViewRef ZarvelViewControllerGetView(ZarvelViewControllerRef controller);
ZARVEL_ENGINE_API void ZarvelViewControllerForceRedraw(ZarvelViewControllerRef controller);
/* Offers a top-level window message to the engine first. Returns true when the
 * engine handled it; *result then holds what the window procedure returns. */
ZARVEL_ENGINE_API bool ZarvelViewControllerHandleTopLevelWindowProc(
    ZarvelViewControllerRef controller, void* hwnd, unsigned int message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

/* ---- view ---- */
/* HWND on Windows; on Linux the QWidget* of the view. */
ZARVEL_ENGINE_API void* ZarvelViewGetNativeWindow(ZarvelViewRef view);

/* ---- desktop helpers ---- */
ZARVEL_ENGINE_API unsigned int ZarvelDesktopGetDpiForMonitor(void* monitor);
ZARVEL_ENGINE_API void ZarvelDesktopResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif

#endif /* ZARVEL_ENGINE_H */
