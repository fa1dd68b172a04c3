/*
 * Shows desktop balloons through Shell_NotifyIconW, all from one icon that a message-only window
 * owns. The constructor prepares only the window and the icon handle; show() has the icon added
 * when it is missing, then modifies it to carry the text, and the destructor takes it away. The
 * added and shown flags in Native link these steps. Each path through show() ends in one
 * deliverLater call, with a runtime_error inside the result on failure.
 */
#include "toolkit/platform/tray_notifications.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <stdexcept>
#include <string>

#include "toolkit/core/startup_trace.h"

namespace tk::platform {
namespace {

constexpr UINT kIconId = 1;

// `text` into a fixed field of the shell's structure: cut to fit, never inside a
// surrogate pair, always ended by a zero.
template <size_t N>
void copyInto(wchar_t (&field)[N], const QString& text) {
    // One place is kept for the zero. A title of 70 units in the 64-unit szInfoTitle is cut to 63,
    // or to 62 when the 63rd is a high surrogate.
    qsizetype length = qMin<qsizetype>(text.size(), N - 1);
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate()) --length;
    text.left(length).toWCharArray(field);
    field[length] = L'\0';
}

std::exception_ptr failure(const std::string& what) {
    return std::make_exception_ptr(std::runtime_error(what));
}

}  // namespace

struct TrayNotifications::Native {
    HWND window = nullptr;  // message-only: it owns the icon and is never shown
    HICON icon = nullptr;
    QString tip;
    bool added = false;
    bool shown = false;
    std::chrono::milliseconds linger{0};

    // The window and kIconId together name the icon to the shell, so adding, changing and deleting
    // must all start from this same pair. `flags` says which further fields the shell should read.
    NOTIFYICONDATAW data(UINT flags) const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = kIconId;
        data.uFlags = flags;
        return data;
    }

    // The icon in the notification area; true when it is there.
    bool ensureIcon() {
        if (added) return true;
        NOTIFYICONDATAW icon = data(NIF_ICON | NIF_TIP);
        icon.hIcon = this->icon;
        copyInto(icon.szTip, tip);
        // A failed add leaves `added` false, so the next show tries again.
        added = Shell_NotifyIconW(NIM_ADD, &icon) != FALSE;
        if (added) {
            icon.uVersion = NOTIFYICON_VERSION_4;
            Shell_NotifyIconW(NIM_SETVERSION, &icon);
        }
        return added;
    }
};

TrayNotifications::TrayNotifications(QString tip, int icon, std::chrono::milliseconds linger)
    : native_(std::make_unique<Native>()) {
    native_->tip = std::move(tip);
    native_->linger = linger;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    native_->window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    // LoadIconW gives shared icons, so the destructor has none to destroy.
    if (icon > 0) native_->icon = LoadIconW(instance, MAKEINTRESOURCEW(icon));
    if (!native_->icon) native_->icon = LoadIconW(nullptr, IDI_APPLICATION);
}

TrayNotifications::~TrayNotifications() {
    if (native_->added) {
        if (native_->shown && native_->linger.count() > 0)
            Sleep(static_cast<DWORD>(native_->linger.count()));
        // Deleted before the window is destroyed, since the icon is named by that window's handle.
        NOTIFYICONDATAW icon = native_->data(0);
        Shell_NotifyIconW(NIM_DELETE, &icon);
    }
    if (native_->window) DestroyWindow(native_->window);
}

void TrayNotifications::show(int, const QString& title, const QString& body, QObject* context,
                             ShowDone done) {
    if (!native_->window) {
        startup::mark("notifications: no window for the notification icon");
        deliverLater(context, std::move(done),
                     tk::Result<void>::failure(failure("no window for the notification icon")));
        return;
    }
    NOTIFYICONDATAW balloon = native_->data(NIF_INFO);
    copyInto(balloon.szInfoTitle, title);
    copyInto(balloon.szInfo, body);
    balloon.dwInfoFlags = NIIF_INFO;
    // A balloon can only modify an icon that is already there, so a failed add skips the second
    // call.
    const bool ok = native_->ensureIcon() && Shell_NotifyIconW(NIM_MODIFY, &balloon) != FALSE;
    if (!ok) {
        const std::string what =
            "Shell_NotifyIconW failed (error " + std::to_string(GetLastError()) + ")";
        startup::mark(("notifications: " + what).c_str());
        deliverLater(context, std::move(done), tk::Result<void>::failure(failure(what)));
        return;
    }
    native_->shown = true;
    startup::mark("notifications: Shell_NotifyIconW ok");
    deliverLater(context, std::move(done), tk::Result<void>::success());
}

}  // namespace tk::platform
