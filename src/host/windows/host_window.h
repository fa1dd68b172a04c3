// The main window: starts the engine on the project inside its client area and
// shows itself once the module has drawn its first frame.
#pragma once

#include <memory>

#include "win32_window.h"
#include "zarvel/engine.hpp"

namespace zarvel::host {

class HostWindow : public Win32Window {
public:
    explicit HostWindow(const EngineProject& project);
    ~HostWindow() override;

protected:
    LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool onWindowCreated() override;
    void onWindowDestroyed() override;

private:
    static void revealOnFirstFrame(void* self);
    // The start-up benchmark's report (ZARVEL_BENCH_FIRST_FRAME set): once the
    // shown window has painted, the peak memory so far on standard output, and
    // the window closes.
    static void reportFirstFrame(HostWindow* window);

    EngineProject project_;
    std::unique_ptr<ViewController> viewController_;
};

}  // namespace zarvel::host
