// The list that a backend reply carries under "data", as the administration
// lists read it: absent or null "data" is an empty list, elements that are not
// objects are skipped.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace zarvel::app {

// The object elements of `reply`'s "data" list, in order; pointers into `reply`.
// Throws RecordError when `reply` is not an object or "data" is not a list.
std::vector<const nlohmann::json*> objectsUnderData(const nlohmann::json& reply);

}  // namespace zarvel::app
