// Synchronous wrappers over the asynchronous secure store, for tests.
#pragma once

#include <optional>

#include "qt_wait.h"
#include "toolkit/platform/secure_store.h"

namespace zarvel::testing {

// The two optionals mean different things: an empty `out` is "no answer yet", while an empty value
// inside a successful result says that the key is not stored.
inline tk::Result<std::optional<QString>> readSync(tk::platform::SecureStore& store,
                                                   const QString& key) {
    std::optional<tk::Result<std::optional<QString>>> out;
    store.read(key, nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); }, 20000);
    // When the wait runs out, the caller gets a failure with a null error, so a store that does
    // not answer fails the test and does not hang it.
    return out ? *out : tk::Result<std::optional<QString>>::failure(nullptr);
}

inline tk::Result<void> writeSync(tk::platform::SecureStore& store, const QString& key,
                                  const QString& value) {
    std::optional<tk::Result<void>> out;
    // The callback runs while waitUntil spins below, so `out` is still in scope to receive the
    // result.
    store.write(key, value, nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); }, 20000);
    return out ? *out : tk::Result<void>::failure(nullptr);
}

inline tk::Result<void> removeSync(tk::platform::SecureStore& store, const QString& key) {
    std::optional<tk::Result<void>> out;
    store.remove(key, nullptr, [&](auto r) { out = std::move(r); });
    waitUntil([&] { return out.has_value(); }, 20000);
    return out ? *out : tk::Result<void>::failure(nullptr);
}

}  // namespace zarvel::testing
