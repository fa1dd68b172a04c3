// Shared reading steps of the data sources.
#pragma once

#include <QString>

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/providers/loaded.h"
#include "toolkit/state/result.h"

namespace zarvel::app {

// The text to show for a failed load: an ApiException's own message, else the
// general "حدث خطأ غير متوقع" (a reply of the wrong shape, a record that does not read).
QString loadFailureMessage(const std::exception_ptr& error);
// True when the failure is the backend saying "no such record" (status 404).
bool isNotFound(const std::exception_ptr& error);

// The value `make` builds, or T{} when anything fails: for the map points,
// whose failures nobody shows.
template <class T, class F>
tk::Result<T> orEmpty(F&& make) {
    try {
        return tk::Result<T>::success(make());
    } catch (...) {
        return tk::Result<T>::success(T{});
    }
}

// The value `make` builds; when anything fails, the empty value marked as a
// failed load with its message. For the sources that give their empty value
// on failure.
template <class T, class F>
tk::Result<Loaded<T>> orFailed(F&& make) {
    try {
        return tk::Result<Loaded<T>>::success(Loaded<T>::ok(make()));
    } catch (...) {
        return tk::Result<Loaded<T>>::success(
            Loaded<T>::failure(loadFailureMessage(std::current_exception())));
    }
}

// As orFailed for one record: a 404 is "no such record", not a failure.
template <class T, class F>
tk::Result<Loaded<std::optional<T>>> recordOrFailed(F&& make) {
    try {
        return tk::Result<Loaded<std::optional<T>>>::success(Loaded<std::optional<T>>::ok(make()));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (isNotFound(error))
            return tk::Result<Loaded<std::optional<T>>>::success(
                Loaded<std::optional<T>>::ok(std::nullopt));
        return tk::Result<Loaded<std::optional<T>>>::success(
            Loaded<std::optional<T>>::failure(loadFailureMessage(error)));
    }
}

}  // namespace zarvel::app
