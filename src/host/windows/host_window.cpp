#include "host_window.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform_services.h"

namespace zarvel::host {

HostWindow::HostWindow(const EngineProject& project) : project_(project) {}

HostWindow::~HostWindow() {
    // The engine goes before the native window, while this object is still whole.
    onWindowDestroyed();
}

bool HostWindow::onWindowCreated() {
    if (!Win32Window::onWindowCreated()) return false;

    const RECT area = clientArea();
    // Whatever controller there was goes first; the new one takes its engine over.
    viewController_.reset();
    viewController_ =
        std::make_unique<ViewController>(area.right - area.left, area.bottom - area.top, project_);
    Engine* engine = viewController_->engine();
    if (!engine || !viewController_->view()) return false;

    registerPlatformServices(*engine);
    embedView(static_cast<HWND>(viewController_->nativeView()));
    // Hidden until the module has drawn, so no empty window flashes at start.
    engine->setNextFrameCallback(&HostWindow::revealOnFirstFrame, this);
    // A frame even when the module has nothing to animate.
    viewController_->forceRedraw();
    return true;
}

void HostWindow::revealOnFirstFrame(void* self) {
    auto* window = static_cast<HostWindow*>(self);
    window->reveal();
    if (std::getenv("ZARVEL_BENCH_FIRST_FRAME")) reportFirstFrame(window);
}

void HostWindow::reportFirstFrame(HostWindow* window) {
    // Paints the shown window and every child (the view) now, before returning.
    RedrawWindow(window->handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    const unsigned long long peakKiB =
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))
            ? counters.PeakWorkingSetSize / 1024
            : 0;
    std::printf("first-frame-peak-kib %llu\n", peakKiB);
    std::fflush(stdout);
    PostMessageW(window->handle(), WM_CLOSE, 0, 0);
}

LRESULT HostWindow::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (viewController_) {
        intptr_t result = 0;
        if (viewController_->handleTopLevelWindowProc(window, message, wparam, lparam, &result))
            return result;
    }
    if (message == WM_FONTCHANGE && viewController_) {
        if (Engine* engine = viewController_->engine()) engine->reloadSystemFonts();
    }
    return Win32Window::handleWindowMessage(window, message, wparam, lparam);
}

void HostWindow::onWindowDestroyed() {
    // Moved out first: messages sent while the engine shuts down see no controller.
    std::unique_ptr<ViewController> controller = std::move(viewController_);
}

}  // namespace zarvel::host
