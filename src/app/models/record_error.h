// A backend object that could not be read into a record: a value of the wrong
// kind under a key. Distinct from a backend failure (ApiException).
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace zarvel::app {

class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zarvel::app
