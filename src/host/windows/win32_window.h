// A top-level Win32 window that the main window extends through virtual hooks.
// The object is attached to its native window through the user data slot.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "dpi_scale.h"

namespace zarvel::host {

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the native window hidden, at `origin` and `size` in logical units
    // scaled to the nearest monitor's DPI. False when it could not be created
    // or onWindowCreated refused it.
    bool open(const std::wstring& title, Point origin, Size size);
    // Runs onWindowDestroyed, destroys the native window if there is one, and
    // unregisters the window class once no window object is left.
    void close();
    // Makes `content` the child filling the client area, with keyboard focus.
    void embedView(HWND content);
    void reveal();
    void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }
    RECT clientArea() const;
    HWND handle() const { return window_; }

protected:
    // Hooks for the main window, declared in slot order after the destructor.
    virtual LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool onWindowCreated();
    virtual void onWindowDestroyed();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam);
    static void registerWindowClass();
    static void unregisterWindowClass();
    void fitChildContent();

    HWND window_ = nullptr;
    HWND childContent_ = nullptr;
    bool quitOnClose_ = false;

    // Touched only on the main thread.
    static inline int openWindowCount = 0;
    static inline bool classRegistered = false;
};

}  // namespace zarvel::host
