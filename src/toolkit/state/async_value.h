// The value of an asynchronous source as its observers see it: loading, data or
// error. While a reload runs (and after a failed one) the last value stays
// available through value(), so a screen keeps showing it.
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <utility>

#include "toolkit/state/result.h"

namespace tk {

template <class T>
class AsyncValue {
public:
    enum class Status { loading, data, error };

    AsyncValue() = default;  // loading, nothing yet

    static AsyncValue loading(std::optional<T> previous = std::nullopt) {
        AsyncValue v;
        v.value_ = std::move(previous);
        return v;
    }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.status_ = Status::data;
        v.value_ = std::move(value);
        return v;
    }
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt) {
        AsyncValue v;
        v.status_ = Status::error;
        v.error_ = std::move(error);
        v.value_ = std::move(previous);
        return v;
    }

    Status status() const { return status_; }
    bool isLoading() const { return status_ == Status::loading; }
    bool hasData() const { return status_ == Status::data; }
    bool hasError() const { return status_ == Status::error; }
    // Loading again while an earlier value is still shown.
    bool isRefreshing() const { return isLoading() && value_.has_value(); }

    // The loaded value, or the previous one while loading or after an error.
    const std::optional<T>& value() const { return value_; }
    std::exception_ptr error() const { return error_; }
    QString errorMessage() const { return messageOf(error_); }

private:
    Status status_ = Status::loading;
    std::optional<T> value_;
    std::exception_ptr error_;
};

}  // namespace tk
