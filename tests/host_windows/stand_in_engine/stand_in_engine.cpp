// A stand-in for the engine library, for testing the Windows host under Wine.
// It exports exactly the functions of zarvel/engine.h, creates a child view
// window, reports its first frame, and writes what it saw to a log.
//
// Environment:
//   ZARVEL_STANDIN_LOG     file the log lines are appended to (required to log)
//   ZARVEL_STANDIN_FAIL    engine | controller | view: that step fails
//   ZARVEL_STANDIN_REFUSE  registrar names (comma-separated) answered with none
//   ZARVEL_STANDIN_HANDLE  window messages (fontchange, dpichanged, close) the
//                          engine claims as handled, answering 0x5A
//   ZARVEL_STANDIN_SCRIPT  steps run one by one after the first frame:
//                          fontchange | dpichanged:L:T:R:B | light:0|1|absent |
//                          activate | services | close
//                          (services: the published services used as the
//                          module would, see service_probe.h)
//   ZARVEL_STANDIN_OPEN    a link that the services step opens through the host
//
// Log lines are "event key=value ...", one per line, flushed at once.
#include <windows.h>

#include <dwmapi.h>
#include <objbase.h>
#include <shellscalingapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "service_probe.h"
#include "zarvel/engine.h"

// A named slot for one service. The service is null until the host publishes it; a null destroy
// function means the engine never frees the object.
struct ZarvelRegistrarOpaque {
    std::string name;
    void* service = nullptr;
    void (*destroy)(void*) = nullptr;
};

// Holds the registrars by name and the pending first-frame callback. Registrars live behind
// pointers, so the handles given to the host stay valid while the map grows, until freeEngine
// deletes the engine.
struct ZarvelEngineOpaque {
    std::map<std::string, std::unique_ptr<ZarvelRegistrarOpaque>> registrars;
    ZarvelNextFrameCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;
};

// Its address is the view handle the host receives, so it is a member of the controller and ends
// with it.
struct ZarvelViewOpaque {
    HWND window = nullptr;
};

// Ties the engine, the view window and the script together. It is reached from window messages
// through the view's user data, so it must outlive the window. nextStep is the index of the script
// step to run next.
struct ZarvelViewControllerOpaque {
    ZarvelEngineOpaque* engine = nullptr;  // owned
    ZarvelViewOpaque view;
    DWORD hostThread = 0;
    bool firstFrameDone = false;
    std::vector<std::string> script;
    std::size_t nextStep = 0;
};

namespace {

// Private messages the view posts to itself, taken from the WM_APP range so that they cannot clash
// with system messages.
constexpr UINT kFramePresented = WM_APP + 1;
constexpr UINT kRunStep = WM_APP + 2;
constexpr wchar_t kViewClass[] = L"ZarvelStandInView";
constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Unset, empty and too long all give an empty string: for a value that does not fit, Windows
// returns the needed size, which is at least sizeof(buffer).
std::string environment(const char* name) {
    char buffer[4096];
    const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof(buffer));
    return length > 0 && length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}

// Empty items are dropped, so "a,,b" gives two items. A step such as "dpichanged:1::3:4" therefore
// has four parts, not five, and does not match in runStep.
std::vector<std::string> splitList(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, separator))
        if (!item.empty()) items.push_back(item);
    return items;
}

// Compares whole items with exact case, and reads the variable again at each call.
bool listed(const char* variable, const std::string& name) {
    for (const auto& item : splitList(environment(variable), ','))
        if (item == name) return true;
    return false;
}

// Opening and closing the file for each line puts the line on disk even if the process dies right
// after. The path is read once, at the first call, so later changes to the variable have no
// effect. Binary mode keeps the line end a single '\n'.
void logLine(const char* format, ...) {
    static const std::wstring path = [] {
        wchar_t buffer[4096];
        const DWORD length = GetEnvironmentVariableW(L"ZARVEL_STANDIN_LOG", buffer, 4096);
        return length > 0 && length < 4096 ? std::wstring(buffer, length) : std::wstring();
    }();
    if (path.empty()) return;
    FILE* file = _wfopen(path.c_str(), L"ab");
    if (!file) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
    std::fclose(file);
}

std::string narrow(const wchar_t* text) {
    if (!text) return "(null)";
    // With length -1 the count includes the terminator: "ab" gives 3, so the string gets 2
    // characters and the second call writes the terminator in the string's own final position. A
    // result of 1 is an empty text, 0 a failure.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return "";
    std::string out(static_cast<std::size_t>(bytes - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
    return out;
}

// Shows the exact bytes of an argument, whatever its encoding or spaces. The text must not be null
// and ends at its first zero byte.
std::string hexOf(const char* text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        out.push_back(digits[*p >> 4]);
        out.push_back(digits[*p & 15]);
    }
    return out.empty() ? "-" : out;
}

// Null marks a message that is neither logged nor claimed in
// ZarvelViewControllerHandleTopLevelWindowProc. The names are also the words accepted in
// ZARVEL_STANDIN_HANDLE.
const char* messageName(UINT message) {
    switch (message) {
        case WM_FONTCHANGE:
            return "fontchange";
        case WM_DPICHANGED:
            return "dpichanged";
        case WM_CLOSE:
            return "close";
        case WM_DESTROY:
            return "destroy";
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            return "colorizationchanged";
        default:
            return nullptr;
    }
}

// ---- the host's top-level window, as the stand-in sees it ----

HWND findHostWindow() {
    HWND found = nullptr;
    // Only windows of the calling thread are visited, so this finds the host window only when
    // called on the thread that created it. The lambda captures nothing, as a Windows callback
    // must, and gets the place for its result through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (std::wcscmp(title, L"zarvel") != 0) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            // FALSE ends the enumeration, so the first window with this exact title wins.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Left, top, right, bottom: the same order as in a dpichanged step, so script and log can be
// compared directly.
std::string rectText(const RECT& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return buffer;
}

void logHostWindow(const char* event, HWND host) {
    if (!host) {
        logLine("%s host=none", event);
        return;
    }
    RECT window{}, client{};
    GetWindowRect(host, &window);
    GetClientRect(host, &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. The
    // window rectangle is in screen coordinates.
    logLine("%s rect=%s client=%ld,%ld visible=%d", event, rectText(window).c_str(), client.right,
            client.bottom, IsWindowVisible(host) ? 1 : 0);
}

void logWindowClass(HWND host) {
    const auto style = static_cast<unsigned long>(GetWindowLongPtrW(host, GWL_STYLE));
    const auto exStyle = static_cast<unsigned long>(GetWindowLongPtrW(host, GWL_EXSTYLE));
    wchar_t className[128] = {};
    GetClassNameW(host, className, 128);
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    // The class is looked up under the program's module, not this library's, because the host
    // registers it. If the lookup fails, the zeroed fields are what gets logged.
    GetClassInfoExW(GetModuleHandleW(nullptr), className, &info);
    // Windows adds WS_CLIPSIBLINGS and WS_EX_WINDOWEDGE to every overlapped window itself.
    const unsigned long ownStyle = style & ~(WS_CLIPSIBLINGS | WS_VISIBLE);
    // WS_VISIBLE is masked out as well, so the overlapped test gives the same answer before and
    // after the window is shown.
    logLine(
        "window overlapped=%d exstyle=0x%lx class-style=0x%x icon=%d arrow-cursor=%d "
        "background=%d class-extra=%d window-extra=%d",
        ownStyle == WS_OVERLAPPEDWINDOW ? 1 : 0, exStyle & ~WS_EX_WINDOWEDGE, info.style,
        info.hIcon ? 1 : 0, info.hCursor == LoadCursorW(nullptr, IDC_ARROW) ? 1 : 0,
        info.hbrBackground ? 1 : 0, info.cbClsExtra, info.cbWndExtra);
}

// ---- the host program's resources ----

void logResources() {
    HMODULE program = GetModuleHandleW(nullptr);
    HRSRC group =
        FindResourceW(program, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    // -1 means that the icon group was not found, which differs from a group with 0 images.
    int images = -1;
    if (group) {
        // An icon group starts with three 16-bit words: reserved, type and image count. Index 2 is
        // therefore the count.
        if (const auto* directory =
                static_cast<const WORD*>(LockResource(LoadResource(program, group))))
            images = directory[2];
    }
    logLine("resource icon-group=101 images=%d", images);

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(program, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> block(size ? size : 1);
    if (size && GetFileVersionInfoW(path, 0, size, block.data())) {
        for (const wchar_t* key :
             {L"FileVersion", L"ProductVersion", L"ProductName", L"FileDescription",
              L"InternalName", L"OriginalFilename", L"CompanyName"}) {
            // Only this one language and code page block is searched; strings kept under another
            // block are logged as "(none)".
            std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + key;
            // VerQueryValueW returns a pointer into block, not a copy, so block must stay alive
            // and unchanged through the loop.
            wchar_t* value = nullptr;
            UINT length = 0;
            const bool found = VerQueryValueW(block.data(), query.c_str(),
                                              reinterpret_cast<void**>(&value), &length);
            logLine("resource version %s=%s", narrow(key).c_str(),
                    found ? narrow(value).c_str() : "(none)");
        }
    } else {
        logLine("resource version none");
    }

    HRSRC manifest =
        FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    std::string text;
    if (manifest) {
        const char* data = static_cast<const char*>(LockResource(LoadResource(program, manifest)));
        // Resource data has no terminator, so its length must come from SizeofResource.
        if (data) text.assign(data, SizeofResource(program, manifest));
    }
    // These are plain text searches, not XML parsing: the manifest must use the same spelling and
    // double quotes to be logged as 1.
    logLine("resource manifest asInvoker=%d PerMonitorV2=%d windows10=%d",
            text.find("level=\"asInvoker\"") != std::string::npos,
            text.find(">PerMonitorV2<") != std::string::npos,
            text.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
}

void logProcessState() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // The call fails when COM has not been initialized on this thread, which is logged as "none".
    // The main STA counts as "sta" too.
    const HRESULT apartment = CoGetApartmentType(&type, &qualifier);
    logLine("com apartment=%s", FAILED(apartment)                                ? "none"
                                : type == APTTYPE_STA || type == APTTYPE_MAINSTA ? "sta"
                                                                                 : "other");
    using GetContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using EqualFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
    // Both functions are looked up at run time because older Windows versions lack them. The
    // library then still loads, and the awareness is logged as "unknown".
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto getContext = reinterpret_cast<GetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    auto equal = reinterpret_cast<EqualFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AreDpiAwarenessContextsEqual")));
    const char* awareness = "unknown";
    if (getContext && equal) {
        // Contexts are opaque handles that may differ in value and still mean the same, so they
        // are compared with the system function and not with ==.
        const DPI_AWARENESS_CONTEXT context = getContext();
        if (equal(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
            awareness = "per-monitor-v2";
        else if (equal(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
            awareness = "per-monitor";
        else if (equal(context, DPI_AWARENESS_CONTEXT_SYSTEM_AWARE))
            awareness = "system";
        else if (equal(context, DPI_AWARENESS_CONTEXT_UNAWARE))
            awareness = "unaware";
    }
    logLine("dpi-awareness %s", awareness);
}

// ---- what the host asks DWM for, seen through its import table ----

using DwmSetFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
// The genuine function, saved by hookHostImport when DllMain replaces the host's import slot. The
// replacement is reached only through that slot, so this is set before its first call.
DwmSetFn realDwmSetWindowAttribute = nullptr;

// Passes the call on unchanged and returns the real result, so the host behaves as it would
// without the logging.
HRESULT WINAPI loggedDwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value,
                                           DWORD size) {
    const HRESULT result = realDwmSetWindowAttribute(window, attribute, value, size);
    // -1 marks a value that is null or not the size of a BOOL, since reading it as one would be
    // meaningless.
    long shown = -1;
    if (value && size == sizeof(BOOL)) shown = *static_cast<const BOOL*>(value);
    logLine("dwm-set attribute=%lu value=%ld size=%lu result=0x%08lx", attribute, shown, size,
            static_cast<unsigned long>(result));
    return result;
}

// Finds the named function in the program's import table, saves its address in original and puts
// the replacement in its slot. Only calls made through the program's own table are redirected;
// those from other libraries or through GetProcAddress are not. Without a match nothing changes,
// original included.
void hookHostImport(const char* library, const char* function, void* replacement, void** original) {
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress) return;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name; ++entry) {
        // Module names are matched without regard to case, as Windows does; function names below
        // must match exactly.
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
        // Two parallel tables describe the same imports: one keeps the names, the other holds the
        // addresses that calls go through. They must advance together, so that the slot belongs to
        // the name just compared.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name, and its value must not be followed as an address.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            DWORD protection = 0;
            // The page with the slot may be read-only, so it is made writable for this one change
            // and then gets its former protection back.
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                           &protection);
            *original = reinterpret_cast<void*>(slots->u1.Function);
            // The old address has been saved by now, so a call through the new slot finds a real
            // function to forward to.
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection,
                           &protection);
            return;
        }
    }
}

// ---- the view ----

ZarvelViewControllerOpaque* controllerOf(HWND view) {
    // Null until WM_NCCREATE has stored the pointer; viewProcedure relies on that for the earliest
    // messages.
    return reinterpret_cast<ZarvelViewControllerOpaque*>(GetWindowLongPtrW(view, GWLP_USERDATA));
}

void presentFrame(ZarvelViewControllerOpaque* controller) {
    // Rendering goes on whether or not the window is shown yet, as with a GPU surface.
    HWND view = controller->view.window;
    if (HDC dc = GetDC(view)) {
        RECT area{};
        GetClientRect(view, &area);
        HBRUSH navy = CreateSolidBrush(RGB(0x0B, 0x16, 0x2C));
        FillRect(dc, &area, navy);
        DeleteObject(navy);
        ReleaseDC(view, dc);
    }
    // Posted, not sent, so the first-frame callback runs later from the host's message loop and
    // not inside its call to ForceRedraw.
    PostMessageW(view, kFramePresented, 0, 0);
}

// What the module's lookup_service answers: the object published under `name`.
void* lookupService(void* engine, const char* name) {
    auto& registrars = static_cast<ZarvelEngineOpaque*>(engine)->registrars;
    // find, unlike operator[], does not create a registrar for an unknown name. A registrar with
    // nothing published also answers null.
    const auto found = registrars.find(name);
    return found == registrars.end() ? nullptr : found->second->service;
}

// Runs a single step, then posts kRunStep for the next, so the host can handle its own queued
// messages in between. An unknown step or one with the wrong number of parts does nothing, and the
// script goes on.
void runStep(ZarvelViewControllerOpaque* controller) {
    if (controller->nextStep >= controller->script.size()) return;
    // The index moves on before the step runs, so a kRunStep handled while the step sends messages
    // cannot repeat it.
    const std::vector<std::string> step =
        splitList(controller->script[controller->nextStep++], ':');
    HWND host = GetAncestor(controller->view.window, GA_ROOT);
    // A step made only of colons splits into nothing; the script ends here because no further
    // kRunStep is posted.
    if (step.empty()) return;
    if (step[0] == "fontchange") {
        const LRESULT result = SendMessageW(host, WM_FONTCHANGE, 0, 0);
        logLine("step fontchange result=0x%lx", static_cast<unsigned long>(result));
    } else if (step[0] == "dpichanged" && step.size() == 5) {
        // For example, dpichanged:10:20:810:620 suggests a window of 800 by 600 at 10,20.
        RECT suggested{std::stol(step[1]), std::stol(step[2]), std::stol(step[3]),
                       std::stol(step[4])};
        // 120 DPI is 125 % of the usual 96. SendMessageW returns only after the host has handled
        // the message, so the pointer to the local rectangle stays valid long enough.
        SendMessageW(host, WM_DPICHANGED, MAKEWPARAM(120, 120),
                     reinterpret_cast<LPARAM>(&suggested));
        // Measured after the host has answered, so the log shows whether the view followed the new
        // window size.
        RECT view{};
        GetClientRect(controller->view.window, &view);
        logHostWindow("step dpichanged", host);
        logLine("view size=%ld,%ld", view.right, view.bottom);
    } else if (step[0] == "light" && step.size() == 2) {
        // Deleting the value shows how the host behaves when the setting does not exist, which is
        // different from 0.
        if (step[1] == "absent") {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme");
        } else {
            const DWORD value = std::stoul(step[1]);
            RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_DWORD,
                            &value, sizeof(value));
        }
        // Writing the registry value does not by itself send this message, so it is sent here to
        // make the host look at the setting again.
        SendMessageW(host, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        logLine("step light=%s sent", step[1].c_str());
    } else if (step[0] == "activate") {
        // Focus away from the view, then the window is activated again.
        SetFocus(host);
        SendMessageW(host, WM_ACTIVATE, WA_ACTIVE, 0);
        // Focus was on the host window before the message, so 1 means that handling WM_ACTIVATE
        // brought it back to the view.
        logLine("step activate view-focused=%d", GetFocus() == controller->view.window ? 1 : 0);
    } else if (step[0] == "services") {
        stand_in::probeHostServices(&lookupService, controller->engine, &logLine);
    } else if (step[0] == "close") {
        logLine("step close posted");
        // Posted so that runStep and viewProcedure have returned before closing can destroy the
        // view and the controller they use.
        PostMessageW(host, WM_CLOSE, 0, 0);
        return;  // nothing runs after the window is gone
    }
    PostMessageW(controller->view.window, kRunStep, 0, 0);
}

LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        // lpCreateParams is the controller that createView passed in. WM_NCCREATE is the first
        // chance to store it, and later messages find it through controllerOf.
        SetWindowLongPtrW(view, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        return DefWindowProcW(view, message, wparam, lparam);
    }
    ZarvelViewControllerOpaque* controller = controllerOf(view);
    // Some messages arrive before WM_NCCREATE, when there is no controller yet.
    if (!controller) return DefWindowProcW(view, message, wparam, lparam);
    switch (message) {
        case kFramePresented: {
            ZarvelEngineOpaque* engine = controller->engine;
            // Later redraws end here, as does a frame presented before the host has set a
            // callback. In the second case firstFrameDone stays false, so a later frame can still
            // count as the first.
            if (controller->firstFrameDone || !engine->nextFrame) return 0;
            controller->firstFrameDone = true;
            // Callback and data are copied and the stored one is cleared before the call, so the
            // callback can run without being started again from inside.
            ZarvelNextFrameCallback callback = engine->nextFrame;
            void* data = engine->nextFrameData;
            engine->nextFrame = nullptr;  // once, then discarded
            HWND host = GetAncestor(view, GA_ROOT);
            logLine("frame thread=%s",
                    GetCurrentThreadId() == controller->hostThread ? "host" : "other");
            // The pair of log lines around the callback shows what it changed, such as whether the
            // host made its window visible.
            logHostWindow("frame before-callback", host);
            callback(data);
            logHostWindow("frame after-callback", host);
            // The script starts only now, so its steps act on a host that has finished its
            // first-frame work.
            PostMessageW(view, kRunStep, 0, 0);
            return 0;
        }
        case kRunStep:
            runStep(controller);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // Nothing is drawn, but the pair is needed: it marks the area as painted, and without
            // it Windows would keep sending WM_PAINT.
            BeginPaint(view, &paint);
            EndPaint(view, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Nonzero claims that the background is erased, so Windows does not paint over what
            // presentFrame drew.
            return 1;
        default:
            return DefWindowProcW(view, message, wparam, lparam);
    }
}

// Registers the view class if needed and creates the window, or returns null on failure. The
// static flag is set only on success, so a failed registration is tried again at the next call.
HWND createView(ZarvelViewControllerOpaque* controller, int width, int height) {
    static bool registered = false;
    HINSTANCE instance = nullptr;
    // The address of a function in this library yields the library's own module;
    // GetModuleHandleW(nullptr) would give the program's. The reference count is left alone, so no
    // FreeLibrary is due.
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&viewProcedure), &instance);
    if (!registered) {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = &viewProcedure;
        viewClass.hInstance = instance;
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.lpszClassName = kViewClass;
        registered = RegisterClassW(&viewClass) != 0;
    }
    // Made under the message-only parent; the host re-parents it into its window.
    return CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                           HWND_MESSAGE, nullptr, instance, controller);
}

// Frees published services that came with a destroy function, while their registrar and its name
// still exist, and then the engine. Registrar handles held by the host are invalid afterwards.
void freeEngine(ZarvelEngineOpaque* engine) {
    for (auto& [name, registrar] : engine->registrars) {
        if (registrar->service && registrar->destroy) {
            registrar->destroy(registrar->service);
            logLine("service-freed name=%s", name.c_str());
        }
    }
    delete engine;
}

}  // namespace

extern "C" {

// Logs what the host passed before it may refuse, so a failing run still records its input. The
// caller owns the engine until a view controller has been created with it.
ZarvelEngineRef ZarvelEngineCreate(const ZarvelEngineProperties* project) {
    if (!project) return nullptr;
    logLine("engine-create assets=%s icu=%s module=%s entrypoint=%s argc=%d reserved=%d",
            narrow(project->assets_path).c_str(), narrow(project->icu_data_path).c_str(),
            narrow(project->module_path).c_str(),
            project->entrypoint ? project->entrypoint : "default", project->entrypoint_argc,
            project->reserved[0] || project->reserved[1] || project->reserved[2] ||
                project->reserved[3]);
    for (int i = 0; i < project->entrypoint_argc; ++i)
        logLine("arg index=%d hex=%s", i, hexOf(project->entrypoint_argv[i]).c_str());
    if (environment("ZARVEL_STANDIN_FAIL") == "engine") {
        std::fprintf(stderr,
                     "stand-in engine: engine creation refused (ZARVEL_STANDIN_FAIL=engine)\n");
        logLine("engine-create failed");
        return nullptr;
    }
    return new ZarvelEngineOpaque();
}

// Only for an engine that no controller has taken over; ZarvelViewControllerDestroy frees its
// engine itself, and a second release would be a double free.
bool ZarvelEngineDestroy(ZarvelEngineRef engine) {
    if (!engine) return false;
    logLine("engine-destroy");
    freeEngine(engine);
    return true;
}

void ZarvelEngineSetNextFrameCallback(ZarvelEngineRef engine, ZarvelNextFrameCallback callback,
                                      void* user_data) {
    if (!engine) return;
    engine->nextFrame = callback;
    engine->nextFrameData = user_data;
    // Where the view stands when the host starts waiting for the first frame.
    HWND host = findHostWindow();
    // Only direct children of the host are searched, so view-embedded=1 means that the host has
    // already moved the view out of its message-only parent.
    HWND view = host ? FindWindowExW(host, nullptr, kViewClass, nullptr) : nullptr;
    RECT viewArea{}, client{};
    if (view) GetClientRect(view, &viewArea);
    if (host) GetClientRect(host, &client);
    // Both client rectangles start at 0,0, so comparing their bytes compares width and height.
    logLine("next-frame-callback-set view-embedded=%d view-fills-client=%d view-focused=%d",
            view ? 1 : 0, view && std::memcmp(&viewArea, &client, sizeof(RECT)) == 0 ? 1 : 0,
            view && GetFocus() == view ? 1 : 0);
}

void ZarvelEngineReloadSystemFonts(ZarvelEngineRef engine) {
    if (engine) logLine("fonts-reloaded");
}

// Repeated calls with one name return the same registrar, which the engine owns. A refused name
// creates no entry.
ZarvelRegistrarRef ZarvelEngineGetRegistrarForService(ZarvelEngineRef engine, const char* name) {
    if (!engine || !name) return nullptr;
    if (listed("ZARVEL_STANDIN_REFUSE", name)) {
        logLine("registrar name=%s refused", name);
        return nullptr;
    }
    logLine("registrar name=%s", name);
    // operator[] adds an empty pointer for a new name, which the next lines fill.
    auto& slot = engine->registrars[name];
    if (!slot) {
        slot = std::make_unique<ZarvelRegistrarOpaque>();
        slot->name = name;
    }
    return slot.get();
}

// The text belongs to the registrar and is valid only as long as the engine lives.
const char* ZarvelRegistrarGetName(ZarvelRegistrarRef registrar) {
    return registrar ? registrar->name.c_str() : "";
}

void ZarvelRegistrarPublish(ZarvelRegistrarRef registrar, void* service, void (*destroy)(void*)) {
    if (!registrar) return;
    logLine("publish name=%s object=%d destroy=%d", registrar->name.c_str(), service ? 1 : 0,
            destroy ? 1 : 0);
    // Publishing again under the same name releases the former service first, so it is not leaked.
    if (registrar->service && registrar->destroy) registrar->destroy(registrar->service);
    registrar->service = service;
    registrar->destroy = destroy;
}

// Records the host's window, resources and process state before any failure is simulated, so those
// lines exist in failing runs too. Ownership of the engine passes to the controller only on
// success; after a null result the caller must still destroy it.
ZarvelViewControllerRef ZarvelViewControllerCreate(int width, int height, ZarvelEngineRef engine) {
    if (!engine) return nullptr;
    logLine("controller-create width=%d height=%d", width, height);
    HWND host = findHostWindow();
    logHostWindow("host at-create", host);
    if (host) logWindowClass(host);
    logResources();
    logProcessState();

    const std::string failure = environment("ZARVEL_STANDIN_FAIL");
    if (failure == "controller") {
        std::fprintf(
            stderr,
            "stand-in engine: view controller creation refused (ZARVEL_STANDIN_FAIL=controller)\n");
        logLine("controller-create failed");
        return nullptr;
    }
    auto* controller = new ZarvelViewControllerOpaque();
    controller->engine = engine;
    controller->hostThread = GetCurrentThreadId();
    controller->script = splitList(environment("ZARVEL_STANDIN_SCRIPT"), ',');
    // A failed view still returns a controller that owns the engine. The host learns of the
    // failure when ZarvelViewControllerGetView returns null.
    if (failure != "view") controller->view.window = createView(controller, width, height);
    if (!controller->view.window) logLine("view-create failed");
    return controller;
}

void ZarvelViewControllerDestroy(ZarvelViewControllerRef controller) {
    if (!controller) return;
    logLine("controller-destroy");
    // The order matters: destroying the window sends messages that viewProcedure handles through
    // the controller, so the window goes first, then the engine, and the controller last.
    if (controller->view.window) DestroyWindow(controller->view.window);
    freeEngine(controller->engine);
    delete controller;
}

// The engine is lent, not handed over: it stays owned by the controller.
ZarvelEngineRef ZarvelViewControllerGetEngine(ZarvelViewControllerRef controller) {
    return controller ? controller->engine : nullptr;
}

// Null also when the controller exists but its window could not be made.
ZarvelViewRef ZarvelViewControllerGetView(ZarvelViewControllerRef controller) {
    return controller && controller->view.window ? &controller->view : nullptr;
}

void ZarvelViewControllerForceRedraw(ZarvelViewControllerRef controller) {
    if (!controller || !controller->view.window) return;
    logLine("force-redraw");
    presentFrame(controller);
}

// True means that the message is handled and the host should return *result. result is written
// only in that case and may be null.
bool ZarvelViewControllerHandleTopLevelWindowProc(ZarvelViewControllerRef controller, void* hwnd,
                                                  unsigned int message, uintptr_t wparam,
                                                  intptr_t lparam, intptr_t* result) {
    if (!controller) return false;
    const char* name = messageName(message);
    if (!name) return false;
    if (listed("ZARVEL_STANDIN_HANDLE", name)) {
        logLine("offered message=%s handled=1", name);
        // An unusual value, so a test can tell that the host returned the engine's answer and not
        // its own.
        if (result) *result = 0x5A;
        return true;
    }
    logLine("offered message=%s handled=0", name);
    return false;
}

void* ZarvelViewGetNativeWindow(ZarvelViewRef view) {
    return view ? view->window : nullptr;
}

unsigned int ZarvelDesktopGetDpiForMonitor(void* monitor) {
    UINT dpiX = 0, dpiY = 0;
    const HRESULT result =
        GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
    // 96 is the Windows default for 100 % scaling and is used when the monitor cannot be queried,
    // for instance with an invalid handle.
    const unsigned dpi = SUCCEEDED(result) ? dpiX : 96;
    logLine("dpi-for-monitor dpi=%u", dpi);
    return dpi;
}

void ZarvelDesktopResyncOutputStreams(void) {
    std::fflush(stdout);
    std::fflush(stderr);
    logLine("resync-output-streams");
}

// Installs the hook while the library is being loaded. When the program links to it at load time,
// this comes before the program's entry point, so even its first DwmSetWindowAttribute call is
// logged.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    // Imports are bound before any DllMain runs, so the host's slot is final here.
    if (reason == DLL_PROCESS_ATTACH)
        hookHostImport("dwmapi.dll", "DwmSetWindowAttribute",
                       reinterpret_cast<void*>(&loggedDwmSetWindowAttribute),
                       reinterpret_cast<void**>(&realDwmSetWindowAttribute));
    return TRUE;
}

}  // extern "C"
