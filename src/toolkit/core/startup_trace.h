// Start-up phases with their times and resident memory, written to standard error when the
// environment has ZARVEL_STARTUP_TRACE=1: one line per phase, the time since
// the start of the process's trace and since the phase before. The host sets
// the origin as it enters main (ZARVEL_STARTUP_TRACE_ORIGIN, monotonic
// nanoseconds), so the module's phases line up with the host's.
#pragma once

namespace tk::startup {

bool tracing();
// Marks the end of `phase`. Costs one environment lookup when not tracing.
void mark(const char* phase);

}  // namespace tk::startup
