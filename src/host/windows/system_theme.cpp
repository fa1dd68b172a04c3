/*
 * Reads the user's light or dark app setting from the registry and gives the window's title bar
 * the same look.
 */
#include "system_theme.h"

#include <dwmapi.h>

namespace zarvel::host {
namespace {

#if !ZARVEL_HAVE_DWMWA_USE_IMMERSIVE_DARK_MODE
// Older SDK headers lack the attribute; its value is fixed by Windows.
constexpr DWORD DWMWA_USE_IMMERSIVE_DARK_MODE = 20;
#endif

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

}  // namespace

void applySystemTheme(HWND window) {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    // Also taken when the value is not a DWORD, since RRF_RT_REG_DWORD rejects other types.
    if (status != ERROR_SUCCESS) return;
    // The setting says light, the attribute says dark: 0 becomes TRUE, 1 becomes FALSE.
    const BOOL darkMode = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &darkMode, sizeof(darkMode));
}

}  // namespace zarvel::host
