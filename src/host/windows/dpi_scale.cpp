/*
 * Turns logical window positions and sizes into a monitor's dots; the placement overload sends
 * each of its four numbers through the integer one.
 */
#include "dpi_scale.h"

#include <cstdint>
#include <limits>

namespace zarvel::host {

int scaleToDpi(int logical, unsigned dpi) {
    if (dpi == 0) dpi = kLogicalDpi;
    // C++ integer division truncates toward zero, for negative coordinates too.
    const std::int64_t scaled = static_cast<std::int64_t>(logical) * dpi / kLogicalDpi;
    // The 64-bit product cannot overflow, but the quotient can leave int: 2147483647 at 192 dpi
    // gives 4294967294, held at the maximum.
    if (scaled > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (scaled < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

Placement scaleToDpi(Point origin, Size size, unsigned dpi) {
    return {{scaleToDpi(origin.x, dpi), scaleToDpi(origin.y, dpi)},
            {scaleToDpi(size.width, dpi), scaleToDpi(size.height, dpi)}};
}

}  // namespace zarvel::host
