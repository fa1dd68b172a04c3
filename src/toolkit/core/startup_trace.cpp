#include "toolkit/core/startup_trace.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdio>

namespace tk::startup {
namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The host's origin when it gave one, else the first mark's time.
qint64 origin() {
    static const qint64 value = [] {
        bool ok = false;
        const qint64 given = qEnvironmentVariable("ZARVEL_STARTUP_TRACE_ORIGIN").toLongLong(&ok);
        return ok ? given : nowNs();
    }();
    return value;
}

}  // namespace

bool tracing() {
    static const bool on = qEnvironmentVariableIntValue("ZARVEL_STARTUP_TRACE") == 1;
    return on;
}

void mark(const char* phase) {
    if (!tracing()) return;
    static qint64 previous = origin();
    const qint64 now = nowNs();
    std::fprintf(stderr, "startup %8.1f ms  (+%6.1f)  %s\n", double(now - origin()) / 1e6,
                 double(now - previous) / 1e6, phase);
    std::fflush(stderr);
    previous = now;
}

}  // namespace tk::startup
