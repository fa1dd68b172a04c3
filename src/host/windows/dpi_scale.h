// Window geometry in logical units (96 dots per inch) scaled to a monitor.
// Plain arithmetic, no Windows headers, so it is tested on every platform.
#pragma once

namespace zarvel::host {

inline constexpr unsigned kLogicalDpi = 96;

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Placement {
    Point origin;
    Size size;
};

// logical × dpi / 96, the exact product cut toward zero (12.5 becomes 12,
// -12.5 becomes -12). Integer arithmetic, so 720 at 100 dpi is 750 and not
// 749 through a rounded scale factor. A monitor that reports no DPI is taken
// as 96 rather than giving a window of no size.
int scaleToDpi(int logical, unsigned dpi);

Placement scaleToDpi(Point origin, Size size, unsigned dpi);

}  // namespace zarvel::host
