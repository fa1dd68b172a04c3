// A value or the failure that took its place, carried to asynchronous callbacks.
//
//   client.send(..., this, [](tk::Result<Reply> r) {
//       try { use(r.get()); } catch (const std::exception& e) { show(e); }
//   });
//
// get() rethrows the stored exception, so callers keep their usual try/catch and
// the failure's own type (a backend error, a reading error) stays visible.
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace tk {

// The text of a failure for display or tests: what() of a std::exception, read as UTF-8.
QString messageOf(const std::exception_ptr& error);

template <class T>
class Result {
public:
    static Result success(T value) { return Result(std::move(value)); }
    static Result failure(std::exception_ptr error) { return Result(std::move(error)); }
    // Runs `make` and keeps its value or whatever it threw.
    template <class F>
    static Result capture(F&& make) {
        try {
            return success(make());
        } catch (...) {
            return failure(std::current_exception());
        }
    }

    bool ok() const { return value_.has_value(); }
    std::exception_ptr error() const { return error_; }
    QString errorMessage() const { return messageOf(error_); }

    // The value, or the stored failure rethrown.
    T& get() & {
        if (!value_) std::rethrow_exception(error_);
        return *value_;
    }
    const T& get() const& {
        if (!value_) std::rethrow_exception(error_);
        return *value_;
    }
    T get() && {
        if (!value_) std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    explicit Result(T value) : value_(std::move(value)) {}
    explicit Result(std::exception_ptr error) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::exception_ptr error_;
};

template <>
class Result<void> {
public:
    static Result success() { return Result(nullptr); }
    static Result failure(std::exception_ptr error) { return Result(std::move(error)); }
    template <class F>
    static Result capture(F&& run) {
        try {
            run();
            return success();
        } catch (...) {
            return failure(std::current_exception());
        }
    }

    bool ok() const { return !error_; }
    std::exception_ptr error() const { return error_; }
    QString errorMessage() const { return messageOf(error_); }
    void get() const {
        if (error_) std::rethrow_exception(error_);
    }

private:
    explicit Result(std::exception_ptr error) : error_(std::move(error)) {}
    std::exception_ptr error_;
};

}  // namespace tk
