#pragma once
// What a call of the data layer gives back: its value, or the Error that stopped it. Status is
// the form for a call that has no value to give.

#include <optional>
#include <utility>

#include "data/error.h"

namespace data {

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error)) {}

  explicit operator bool() const { return value_.has_value(); }
  // The value; asked of a failed result, the error is thrown instead (ObFileError).
  T& value() & {
    check();
    return *value_;
  }
  const T& value() const& {
    check();
    return *value_;
  }
  T&& value() && {
    check();
    return std::move(*value_);
  }
  // The error; an empty Error (System, no detail) when the call succeeded.
  const Error& error() const { return error_; }

 private:
  void check() const {
    if (!value_) throw ObFileError(error_);
  }
  std::optional<T> value_;
  Error error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_.has_value(); }
  // Throws the error (ObFileError) when there is one.
  void value() const {
    if (error_) throw ObFileError(*error_);
  }
  const Error& error() const { return error_ ? *error_ : kNone; }

 private:
  static inline const Error kNone{};
  std::optional<Error> error_;
};

using Status = Result<void>;

// Runs `step` and gives back the ObFileError it threw, if it threw one: for the callers to whom
// a refused file is an outcome to act on rather than a failure to pass up.
template <class Step>
Status attempt(Step&& step) {
  try {
    step();
    return {};
  } catch (const ObFileError& e) {
    return e.error();
  }
}

}  // namespace data
