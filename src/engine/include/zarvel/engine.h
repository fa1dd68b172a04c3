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
 *   -> the callback runs once, on the host's thread, as soon as the first frame
 *      is ready (the screen built, styled and laid out): the host shows its
 *      window then, and the window's first paint draws the whole screen.
 *
 * A host without Qt (the Win32 host) needs nothing of Qt: the engine makes the
 * application object itself with the host's arguments, and Qt's events are
 * delivered by the host's own message loop (GetMessage/DispatchMessage).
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

/* Paths cross as the platform's own file-name text: UTF-16 on Windows, UTF-8
 * elsewhere. The engine converts them once, when it takes them. */
#if defined(_WIN32)
typedef wchar_t ZarvelPathChar;
#else
typedef char ZarvelPathChar;
#endif

/* What the engine is started on. Paths are relative to the program's folder
 * unless absolute. */
typedef struct {
    const ZarvelPathChar* assets_path; /* the module's assets (fonts): the data folder */
    /* This engine needs no Unicode (ICU) data file: Qt carries its own Unicode
     * tables. Leave it NULL; the engine ignores it. */
    const ZarvelPathChar* icu_data_path;
    const ZarvelPathChar* module_path; /* data/app.so (data\app.so on Windows) */
    /* The module's exported entry point to run; NULL for the default
     * (ZARVEL_MODULE_ENTRY_SYMBOL in module.h). A name the module does not
     * export fails the view controller, and the reason names it. */
    const char* entrypoint;
    int entrypoint_argc; /* arguments for the module, UTF-8 */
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
/* On Windows the view's own child window (HWND), made to be placed by the host
 * with SetParent: it fills its client area whenever the host resizes it, passes
 * the keyboard focus on to the module, and follows DPI changes of the monitor.
 * On Linux the QWidget* of the view, for the host to lay out. */
ZARVEL_ENGINE_API void* ZarvelViewGetNativeWindow(ZarvelViewRef view);

/* ---- desktop helpers ---- */
/* The monitor's DPI (HMONITOR on Windows): its effective per-monitor DPI where the
 * system has it (Windows 8.1 and later), the system DPI otherwise, 96 elsewhere. */
ZARVEL_ENGINE_API unsigned int ZarvelDesktopGetDpiForMonitor(void* monitor);
ZARVEL_ENGINE_API void ZarvelDesktopResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif

#endif /* ZARVEL_ENGINE_H */
