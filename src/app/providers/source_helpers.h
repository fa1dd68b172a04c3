// Shared reading steps of the data sources.
#pragma once

#include <nlohmann/json.hpp>

#include "toolkit/state/result.h"

namespace zarvel::app {

// The reply's "data" value as a list: absent or null gives an empty list, any
// other kind throws RecordError.
nlohmann::json dataList(const nlohmann::json& reply);
// The "data" object, or the whole reply when there is no "data" value; a "data"
// that is not an object throws RecordError.
const nlohmann::json& dataObjectOrWhole(const nlohmann::json& reply);

// The value `make` builds, or T{} when anything fails: for the sources that
// hide failures behind their empty value.
template <class T, class F>
tk::Result<T> orEmpty(F&& make) {
    try {
        return tk::Result<T>::success(make());
    } catch (...) {
        return tk::Result<T>::success(T{});
    }
}

}  // namespace zarvel::app
