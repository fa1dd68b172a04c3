// The view the module draws into, and what it needs from the desktop.
//
// On Linux a plain QWidget that the Qt host lays out in its window. On Windows
// a child window of the engine's own (the container) holding the QWidget as a
// native Qt child window: the Win32 host places the container in its window
// with SetParent, and the container keeps the QWidget at its size, passes the
// keyboard focus on to it and tells Qt when the monitor's DPI changes.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace zarvel::engine {

class EngineView {
public:
    // Null when the native window cannot be made (the reason is on stderr).
    static std::unique_ptr<EngineView> create(int width, int height);
    ~EngineView();
    EngineView(const EngineView&) = delete;
    EngineView& operator=(const EngineView&) = delete;

    // The widget the module draws into; null once something else deleted it.
    QWidget* widget() const { return widget_.data(); }
    // What the host embeds: the container's HWND on Windows, the QWidget* elsewhere.
    void* nativeWindow() const;
    // A message of the host's top-level window, offered before the host handles
    // it. True when the view handled it; *result is then the answer.
    bool handleTopLevelMessage(void* window, unsigned int message, std::uintptr_t wparam,
                               std::intptr_t lparam, std::intptr_t* result);

    // The DPI of a monitor (HMONITOR on Windows).
    static unsigned int monitorDpi(void* monitor);

private:
    EngineView() = default;
    struct Native;

    QPointer<QWidget> widget_;
    std::unique_ptr<Native> native_;
};

}  // namespace zarvel::engine
