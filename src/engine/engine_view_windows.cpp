#include <windows.h>

#include "engine_view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cstdio>

namespace zarvel::engine {
namespace {

constexpr wchar_t kContainerClass[] = L"ZarvelEngineView";
// Posted to the container to look at the monitor again once the host has moved
// its window for a DPI change.
constexpr UINT kFollowMonitor = WM_APP + 0x5A;
// Sent to child windows after their top-level window's DPI changed
// (WM_DPICHANGED_AFTERPARENT; not in every SDK's headers).
constexpr UINT kDpiChangedAfterParent = 0x02E3;

HINSTANCE engineInstance() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&engineInstance), &module);
    return module;
}

void reportFailure(const char* what, DWORD code) {
    std::fprintf(stderr, "zarvel: %s (error %lu)\n", what, static_cast<unsigned long>(code));
    std::fflush(stderr);
}

// The QScreen that Qt made for a monitor: by its device name, else by its origin
// (Qt keeps a screen's native top-left corner as its position).
QScreen* screenOf(HMONITOR monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return nullptr;
    const QString device = QString::fromWCharArray(info.szDevice);
    const QPoint origin(info.rcMonitor.left, info.rcMonitor.top);
    QScreen* byOrigin = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == device) return screen;
        if (screen->geometry().topLeft() == origin) byOrigin = screen;
    }
    return byOrigin;
}

}  // namespace

namespace {

// The module ends the program by closing its view, as it would close a window of
// its own: the host's window closes then, and with it the program.
class CloseForwarder : public QObject {
public:
    explicit CloseForwarder(HWND container) : container_(container) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            if (HWND top = GetAncestor(container_, GA_ROOT); top && top != container_)
                PostMessageW(top, WM_CLOSE, 0, 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND container_;
};

}  // namespace

struct EngineView::Native {
    HWND container = nullptr;
    HWND lastParent = nullptr;
    // Qt's picture of the container, so that the view is a proper Qt child window.
    std::unique_ptr<QWindow> containerWindow;
    std::unique_ptr<CloseForwarder> closeForwarder;

    HWND viewWindow(const EngineView& view) const {
        QWidget* widget = view.widget();
        return widget ? reinterpret_cast<HWND>(widget->winId()) : nullptr;
    }
    void fitView(const EngineView& view) const {
        RECT area{};
        GetClientRect(container, &area);
        if (HWND child = viewWindow(view)) MoveWindow(child, 0, 0, area.right, area.bottom, TRUE);
    }
    // Child windows follow their top-level window's monitor, but Qt learns of it
    // only through its own top-level windows: tell it which screen the view is on,
    // so that it paints at that monitor's scale.
    void followMonitor() const {
        if (!containerWindow) return;
        QScreen* screen = screenOf(MonitorFromWindow(container, MONITOR_DEFAULTTONEAREST));
        if (screen && containerWindow->screen() != screen) containerWindow->setScreen(screen);
    }
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
};

LRESULT CALLBACK EngineView::Native::procedure(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        return DefWindowProcW(window, message, wparam, lparam);
    }
    auto* view = reinterpret_cast<EngineView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view || !view->native_) return DefWindowProcW(window, message, wparam, lparam);
    Native& native = *view->native_;
    switch (message) {
        case WM_SIZE:
            native.fitView(*view);
            // The host has just placed the container in its window (SetParent).
            if (HWND parent = GetParent(window); parent != native.lastParent) {
                native.lastParent = parent;
                native.followMonitor();
            }
            return 0;
        case WM_SETFOCUS:
            if (HWND child = native.viewWindow(*view)) SetFocus(child);
            return 0;
        case kDpiChangedAfterParent:
        case kFollowMonitor:
            native.followMonitor();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the view paints every pixel
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

std::unique_ptr<EngineView> EngineView::create(int width, int height) {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &Native::procedure;
        windowClass.hInstance = engineInstance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kContainerClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered) {
        reportFailure("cannot register the view's window class", GetLastError());
        return nullptr;
    }

    std::unique_ptr<EngineView> view(new EngineView);
    view->native_ = std::make_unique<Native>();
    Native& native = *view->native_;
    // Made under the message-only parent; the host moves it into its window.
    native.container =
        CreateWindowExW(0, kContainerClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        width, height, HWND_MESSAGE, nullptr, engineInstance(), view.get());
    if (!native.container) {
        reportFailure("cannot create the view's window", GetLastError());
        return nullptr;
    }
    native.containerWindow.reset(QWindow::fromWinId(reinterpret_cast<WId>(native.container)));

    auto* widget = new QWidget(nullptr, Qt::FramelessWindowHint);  // deleted in the destructor
    widget->setObjectName(QStringLiteral("zarvelView"));
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->winId();  // makes its QWindow, which can then take a foreign parent
    widget->windowHandle()->setParent(native.containerWindow.get());
    view->widget_ = widget;
    native.closeForwarder = std::make_unique<CloseForwarder>(native.container);
    widget->installEventFilter(native.closeForwarder.get());
    widget->show();
    native.fitView(*view);
    return view;
}

EngineView::~EngineView() {
    if (native_ && widget_) widget_->removeEventFilter(native_->closeForwarder.get());
    delete widget_.data();
    if (!native_) return;
    // Qt lets go of the container (a foreign window is never destroyed by Qt)...
    native_->containerWindow.reset();
    // ...and the container goes, unless it went with the host's window already.
    if (IsWindow(native_->container)) {
        SetWindowLongPtrW(native_->container, GWLP_USERDATA, 0);
        DestroyWindow(native_->container);
    }
}

void* EngineView::nativeWindow() const {
    return native_ ? native_->container : nullptr;
}

bool EngineView::handleTopLevelMessage(void*, unsigned int message, std::uintptr_t, std::intptr_t,
                                       std::intptr_t*) {
    // The host moves its window to the suggested rectangle; the monitor is looked
    // at once that is done.
    if (message == WM_DPICHANGED && native_) PostMessageW(native_->container, kFollowMonitor, 0, 0);
    return false;
}

unsigned int EngineView::monitorDpi(void* monitor) {
    // GetDpiForMonitor is in Shcore.dll from Windows 8.1 on: looked up, not linked.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    static const auto getDpiForMonitor = [] {
        HMODULE shcore = LoadLibraryW(L"Shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT dpiX = 0, dpiY = 0;
    if (getDpiForMonitor && monitor &&
        SUCCEEDED(getDpiForMonitor(static_cast<HMONITOR>(monitor), kEffectiveDpi, &dpiX, &dpiY)) &&
        dpiX > 0)
        return dpiX;
    // Without per-monitor DPI: the system's, which every monitor then shares.
    unsigned int dpi = 96;
    if (HDC screen = GetDC(nullptr)) {
        const int systemDpi = GetDeviceCaps(screen, LOGPIXELSX);
        if (systemDpi > 0) dpi = static_cast<unsigned int>(systemDpi);
        ReleaseDC(nullptr, screen);
    }
    return dpi;
}

}  // namespace zarvel::engine
