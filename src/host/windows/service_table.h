// Helpers for the C tables that the host publishes to the module (zarvel/module.h).
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

#include "zarvel/engine.h"
#include "zarvel/module.h"

namespace zarvel::host {

// Copies `text` into `error`, cut to fit without splitting a UTF-8 character.
inline void setServiceError(ZarvelServiceError* error, std::string_view text) {
    if (!error) return;
    std::size_t length =
        text.size() < sizeof(error->message) ? text.size() : sizeof(error->message) - 1;
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(error->message, text.data(), length);
    error->message[length] = '\0';
}

// Hands `table` to the registrar, which frees it when the engine shuts down.
template <class Table>
void publishTable(ZarvelRegistrarRef registrar, std::unique_ptr<Table> table) {
    ZarvelRegistrarPublish(registrar, table.release(),
                           [](void* published) { delete static_cast<Table*>(published); });
}

}  // namespace zarvel::host
