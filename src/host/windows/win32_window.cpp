/*
 * Wraps one native top-level window in a C++ object that derived classes extend through virtual
 * hooks. open() creates the window hidden and then calls onWindowCreated(), where a derived class
 * can embed its view; reveal() shows it later. Windows delivers messages to a static procedure,
 * which finds the object through the pointer kept in the window's user data. Closing by the user,
 * by close() or by the destructor ends in the same teardown. The window class is shared and
 * registered on first use.
 */
#include "win32_window.h"

#include "system_theme.h"
#include "zarvel/engine.h"

namespace zarvel::host {
namespace {

constexpr wchar_t kWindowClassName[] = L"ZARVEL_HOST_WINDOW";
constexpr int kAppIconId = 101;

// Lets Windows scale the title bar and borders with the monitor where the
// system offers it (Windows 10 1607 and later); elsewhere nothing happens.
void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32) return;
    using EnableFn = BOOL(WINAPI*)(HWND);
    // Looked up by name, because a direct import would keep the program from starting on a Windows
    // without this function.
    auto enable = reinterpret_cast<EnableFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) enable(window);
    FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() {
    // Counts objects, not native windows, so the class stays registered while another Win32Window
    // exists, even an unopened one.
    ++openWindowCount;
}

Win32Window::~Win32Window() {
    // Lowered before close(), which unregisters the class only when the count is 0.
    --openWindowCount;
    // Messages sent while the native window goes must not reach a half-destroyed object.
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    close();
}

void Win32Window::registerWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Window::windowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kAppIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kWindowClassName;
    // A failed registration shows up as a failed CreateWindowExW right after.
    RegisterClassExW(&windowClass);
    classRegistered = true;
}

void Win32Window::unregisterWindowClass() {
    UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
    classRegistered = false;
}

bool Win32Window::open(const std::wstring& title, Point origin, Size size) {
    close();
    if (!classRegistered) registerWindowClass();

    const POINT target{origin.x, origin.y};
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // The monitor is picked with the unscaled origin. At 144 dpi, origin 10,10 and size 1280 by
    // 720 become 15,15 and 1920 by 1080.
    const Placement placement = scaleToDpi(origin, size, ZarvelDesktopGetDpiForMonitor(monitor));

    // No WS_VISIBLE, so the window stays hidden until reveal(). The last argument, this, comes
    // back in WM_NCCREATE.
    HWND window =
        CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, placement.origin.x,
                        placement.origin.y, placement.size.width, placement.size.height, nullptr,
                        nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    applySystemTheme(window);
    // When the hook returns false the native window still exists; the next close() or the
    // destructor destroys it.
    return onWindowCreated();
}

// May run repeatedly and re-enter itself: DestroyWindow sends WM_DESTROY at once, whose handler
// calls close() again.
void Win32Window::close() {
    onWindowDestroyed();
    // The embedded view goes with the engine; a stale handle must not get focus later.
    childContent_ = nullptr;
    if (window_) {
        HWND window = window_;
        // Cleared before DestroyWindow, so the nested close() finds no window to destroy a second
        // time.
        window_ = nullptr;
        DestroyWindow(window);
    }
    // Comes after DestroyWindow, since a class cannot be unregistered while a window of it exists.
    if (openWindowCount == 0 && classRegistered) unregisterWindowClass();
}

void Win32Window::embedView(HWND content) {
    // Stored first, because fitChildContent() works on the stored handle.
    childContent_ = content;
    SetParent(content, window_);
    fitChildContent();
    SetFocus(content);
}

void Win32Window::reveal() {
    ShowWindow(window_, SW_SHOWNORMAL);
}

RECT Win32Window::clientArea() const {
    RECT area{};
    GetClientRect(window_, &area);
    return area;
}

void Win32Window::fitChildContent() {
    const RECT area = clientArea();
    MoveWindow(childContent_, area.left, area.top, area.right - area.left, area.bottom - area.top,
               TRUE);
}

bool Win32Window::onWindowCreated() {
    return true;
}

void Win32Window::onWindowDestroyed() {}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    // Sent while CreateWindowExW is still running. Storing the object and window_ here lets the
    // messages that follow, still before open() has the handle, reach a usable object. Messages
    // before this one find no pointer and get the default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        self->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) return self->handleWindowMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            // The window is already being destroyed, so close() must only release the content and
            // not call DestroyWindow.
            window_ = nullptr;
            close();
            if (quitOnClose_) PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED: {
            // Windows suggests a rectangle already scaled for the new monitor; if the size
            // changes, WM_SIZE follows and refits the child.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            // There is no child before embedView() or after close().
            if (childContent_) fitChildContent();
            return 0;
        case WM_ACTIVATE:
            if (childContent_) SetFocus(childContent_);
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            applySystemTheme(window);
            return 0;
        default:
            // The window being handled, not the stored handle: that one is already
            // cleared for the messages that follow WM_DESTROY.
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace zarvel::host
