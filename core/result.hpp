#pragma once
// Result<T>: a value or a QVError, the return type of every fallible core operation.

#include <type_traits>
#include <utility>
#include <variant>

#include "qv_error.hpp"

namespace quorbind {

template <class T>
class [[nodiscard]] Result {
 public:
  using value_type = T;

  constexpr Result(const T& value) : v_(std::in_place_index<0>, value) {}              // NOLINT: implicit like expected
  constexpr Result(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}        // NOLINT
  constexpr Result(QVError error) : v_(std::in_place_index<1>, error) {}               // NOLINT
  constexpr Result(QVError::Kind kind) : v_(std::in_place_index<1>, QVError{kind}) {}  // NOLINT
  // The value built in place from the arguments, for a value too large to copy in cheaply.
  template <class... Args>
  constexpr explicit Result(std::in_place_t, Args&&... args)
      : v_(std::in_place_index<0>, std::forward<Args>(args)...) {}

  constexpr bool has_value() const { return v_.index() == 0; }
  constexpr explicit operator bool() const { return has_value(); }

  constexpr T& value() & { return *std::get_if<0>(&v_); }
  constexpr const T& value() const& { return *std::get_if<0>(&v_); }
  constexpr T&& value() && { return std::move(*std::get_if<0>(&v_)); }
  constexpr T& operator*() & { return value(); }
  constexpr const T& operator*() const& { return value(); }
  constexpr T* operator->() { return std::get_if<0>(&v_); }
  constexpr const T* operator->() const { return std::get_if<0>(&v_); }
  constexpr const QVError& error() const { return *std::get_if<1>(&v_); }

  template <class U>
  constexpr T value_or(U&& fallback) const& {
    return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  std::variant<T, QVError> v_;
};

// An operation that succeeds with nothing to return.
struct Ok {};

}  // namespace quorbind
