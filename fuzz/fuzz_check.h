// What every fuzz target shares: reading the input as JSON, and stopping with a
// readable line when a reader breaks one of its promises (libFuzzer then keeps
// the input as a crash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zarvel::fuzz {

// The input as a JSON document, or nothing when it does not parse (the
// parser is the library's; the targets are about what our readers do with
// whatever document arrives).
inline std::optional<nlohmann::json> parseJson(const std::uint8_t* data, std::size_t size) {
    nlohmann::json value = nlohmann::json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool holds, const char* promise, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s %.*s\n", promise, int(detail.size()), detail.data());
    std::abort();
}

}  // namespace zarvel::fuzz
