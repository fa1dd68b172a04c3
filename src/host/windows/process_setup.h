// What the entry point does before the window: console, command line.
#pragma once

#include <string>
#include <vector>

namespace zarvel::host {

// Binds the standard streams to the console of the process that started us,
// when there is one (started from a terminal).
bool attachParentConsole();
// Opens a console of our own for diagnostic output (started under a debugger).
void openDebugConsole();
// The command-line arguments after the program path, as UTF-8.
std::vector<std::string> collectArguments();
// UTF-8 of a wide text; empty when absent or not valid UTF-16.
std::string toUtf8(const wchar_t* text);

}  // namespace zarvel::host
