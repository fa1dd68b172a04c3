#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zarvel::host {

// Dark or light title bar after the user's app mode ("AppsUseLightTheme");
// without that setting the title bar keeps its default look.
void applySystemTheme(HWND window);

}  // namespace zarvel::host
