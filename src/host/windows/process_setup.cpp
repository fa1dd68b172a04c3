#include "process_setup.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "argument_text.h"
#include "zarvel/engine.h"

namespace zarvel::host {
namespace {

bool isBound(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Reopens `stream` on the console's output device; when that fails, the
// descriptor `fallbackFrom` is duplicated onto `descriptor` instead.
void reopenOnConsole(FILE* stream, int descriptor, FILE* fallbackFrom) {
    if (std::freopen("CONOUT$", "w", stream) == nullptr) {
        _dup2(_fileno(fallbackFrom), descriptor);
    }
}

void resyncStreams() {
    std::ios::sync_with_stdio();
    ZarvelDesktopResyncOutputStreams();
}

}  // namespace

bool attachParentConsole() {
    // A redirected stream (file, pipe) stays where it was sent.
    const bool outputBound = isBound(STD_OUTPUT_HANDLE);
    const bool errorBound = isBound(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    // A GUI program starts with no console streams: point the unbound ones at
    // the terminal it was started from.
    if (!outputBound) reopenOnConsole(stdout, 1, stdout);
    if (!errorBound) reopenOnConsole(stderr, 2, stdout);
    resyncStreams();
    return true;
}

void openDebugConsole() {
    if (!AllocConsole()) return;
    reopenOnConsole(stdout, 1, stdout);
    reopenOnConsole(stderr, 2, stdout);
    resyncStreams();
}

std::string toUtf8(const wchar_t* text) {
    return toUtf8Using(
        text, [](const wchar_t* units, std::size_t length) -> std::optional<std::string> {
            const int count = static_cast<int>(length);
            const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, count,
                                                  nullptr, 0, nullptr, nullptr);
            if (bytes <= 0) return std::nullopt;
            std::string converted(static_cast<std::size_t>(bytes), '\0');
            if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, count, converted.data(),
                                    bytes, nullptr, nullptr) == 0)
                return std::nullopt;
            return converted;
        });
}

std::vector<std::string> collectArguments() {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments = argumentsAfterProgram(
        split, count, [](const wchar_t* argument) { return toUtf8(argument); });
    if (split) LocalFree(split);
    return arguments;
}

}  // namespace zarvel::host
