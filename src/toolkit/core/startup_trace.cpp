/*
 * Prints one timed line per start-up phase to standard error. mark() measures against a fixed
 * origin and against the previous mark, both kept in function statics. The environment switch is
 * read once, so changing it after the first tracing() call has no effect.
 */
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
    // Evaluated once, so every mark subtracts the same origin; a missing or unparsable value falls
    // back to the present time.
    static const qint64 value = [] {
        bool ok = false;
        const qint64 given = qEnvironmentVariable("ZARVEL_STARTUP_TRACE_ORIGIN").toLongLong(&ok);
        return ok ? given : nowNs();
    }();
    return value;
}

// Resident memory in MiB, on Linux; 0 elsewhere.
double residentMiB() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? double(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

}  // namespace

bool tracing() {
    static const bool on = qEnvironmentVariableIntValue("ZARVEL_STARTUP_TRACE") == 1;
    return on;
}

void mark(const char* phase) {
    if (!tracing()) return;
    // Starts at the origin, so the first line's step equals its total.
    static qint64 previous = origin();
    const qint64 now = nowNs();
    std::fprintf(stderr, "startup %8.1f ms  (+%6.1f)  %6.1f MiB  %s\n",
                 double(now - origin()) / 1e6, double(now - previous) / 1e6, residentMiB(), phase);
    std::fflush(stderr);
    previous = now;
}

}  // namespace tk::startup
