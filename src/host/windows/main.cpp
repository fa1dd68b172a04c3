// zarvel on Windows: owns the process and the top-level window, starts the
// engine on data\app.so inside it, and runs the message loop until the window
// is closed. Exit code 0 after a normal close, 1 when the window cannot be made.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <memory>

#include "host_window.h"
#include "process_setup.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    using namespace zarvel::host;

    if (!attachParentConsole() && IsDebuggerPresent()) openDebugConsole();

    // The result is not checked: the engine and the services create their own
    // COM objects and report their own failures.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // The module's assets (fonts) are the data folder itself, as on Linux.
    zarvel::EngineProject project(L"data", L"data\\app.so");
    project.setEntrypointArguments(collectArguments());

    auto window = std::make_unique<HostWindow>(project);
    if (!window->open(L"zarvel", Point{10, 10}, Size{1280, 720})) {
        window.reset();
        return 1;
    }
    window->setQuitOnClose(true);

    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) continue;  // a failed retrieval leaves nothing to dispatch
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    window.reset();
    // The engine, the module and Qt have ended and written what they keep. The
    // process ends here instead of through the runtimes' detach handlers: those
    // destroy the main thread's Qt objects (animation timers, bindings) after
    // Qt itself has gone, and under Wine that could wait for ever.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
