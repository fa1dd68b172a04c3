// The rules for turning the wide command line into the module's UTF-8
// arguments, apart from the Windows calls that do the conversion, so that
// they are tested on every platform.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zarvel::host {

// At most this many UTF-16 code units of one argument are converted.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// Length up to the terminating zero, but never past kMaxArgumentUnits.
template <class Char>
std::size_t boundedLength(const Char* text) {
    std::size_t length = 0;
    while (length < kMaxArgumentUnits && text[length] != Char{}) ++length;
    return length;
}

// `convert(text, length)` gives the UTF-8 text or nothing when the input is
// not valid UTF-16 (an unpaired surrogate). An absent text, and one that
// cannot be converted, become the empty text.
template <class Char, class Convert>
std::string toUtf8Using(const Char* text, Convert&& convert) {
    if (!text) return {};
    const std::size_t length = boundedLength(text);
    if (length == 0) return {};
    std::optional<std::string> converted = convert(text, length);
    return converted ? std::move(*converted) : std::string();
}

// The module's arguments: every split argument after the program path, in
// order, each converted on its own (one that fails keeps its place, empty).
// No split array at all gives no arguments.
template <class Char, class ToUtf8>
std::vector<std::string> argumentsAfterProgram(const Char* const* argv, int argc, ToUtf8&& toUtf8) {
    std::vector<std::string> arguments;
    if (!argv) return arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(toUtf8(argv[i]));
    return arguments;
}

}  // namespace zarvel::host
