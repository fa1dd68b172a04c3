#pragma once
// The whole life of a zarvel-server process: command line, stop signals,
// serving. main() is this function; the benchmark's host program calls it
// with one extra route.
#include "server_app.h"

namespace zs {

// Returns the process exit code (2 for a bad command line).
int runServerProcess(int argc, char** argv, const ServerHooks& hooks = {});

}  // namespace zs
