#pragma once
// The dealer's refusals. A table error is wrapped unchanged; a refused player action carries the
// action and a reason; the rest are plain variants. The debug text is what Python sees.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "casino/dealer/dealer_action.hpp"
#include "qv_error.hpp"

namespace quorbind {

class DealerError {
 public:
  enum Kind : std::uint8_t {
    TableError,
    IllegalAction,
    TableFull,
    NotEnoughPlayers,
    HandNotStarted,
    HandAlreadyOver,
    NoSuchSeat,
    EmptySeat,
    HandInProgress,
    PlayerIsTappedOut,
  };

  DealerError(Kind kind) : kind_(kind) {}  // NOLINT: a bare variant is an error value
  static DealerError table(QVError error) {
    DealerError e{TableError};
    e.table_error_ = error;
    return e;
  }
  static DealerError illegal(DealerAction action, std::string reason) {
    DealerError e{IllegalAction};
    e.action_ = action;
    e.reason_ = std::move(reason);
    return e;
  }

  Kind kind() const { return kind_; }
  const std::optional<QVError>& table_error() const { return table_error_; }
  const DealerAction& action() const { return action_; }
  const std::string& reason() const { return reason_; }

  // "TableError(InvalidSeatNumber)",
  // "IllegalAction { action: Bet { seat: 2, amount: 0 }, reason: \"...\" }", "TableFull".
  std::string debug() const;

 private:
  Kind kind_;
  std::optional<QVError> table_error_;
  DealerAction action_{};
  std::string reason_;
};

// A value or a DealerError: the return type of the dealer's operations.
template <class T>
class [[nodiscard]] DealerResult {
 public:
  DealerResult(T value) : v_(std::in_place_index<0>, std::move(value)) {}            // NOLINT: implicit like Result
  DealerResult(DealerError error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
  DealerResult(DealerError::Kind kind) : v_(std::in_place_index<1>, DealerError{kind}) {}  // NOLINT

  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  T& value() & { return *std::get_if<0>(&v_); }
  const T& value() const& { return *std::get_if<0>(&v_); }
  T&& value() && { return std::move(*std::get_if<0>(&v_)); }
  const T& operator*() const& { return value(); }
  const DealerError& error() const { return *std::get_if<1>(&v_); }

 private:
  std::variant<T, DealerError> v_;
};

}  // namespace quorbind
