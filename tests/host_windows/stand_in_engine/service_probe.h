// Uses the services that the host published, as the module would, and logs
// what each call answered: the Windows host's real secure storage and URL
// launcher, tested under Wine.
#pragma once

namespace stand_in {

using LookupFn = void* (*)(void* engine, const char* name);
using LogFn = void (*)(const char* format, ...);

void probeHostServices(LookupFn lookup, void* engine, LogFn log);

}  // namespace stand_in
