#pragma once
// PluribusEvent: one betting action of a Pluribus hand log, a fold, a call or a raise with its
// amount.

#include <cstdint>
#include <optional>
#include <string>

namespace quorbind {

class PluribusEvent {
 public:
  enum class Kind : std::uint8_t { Fold, Call, Raise };

  static constexpr PluribusEvent fold() { return PluribusEvent{Kind::Fold, 0}; }
  static constexpr PluribusEvent call() { return PluribusEvent{Kind::Call, 0}; }
  static constexpr PluribusEvent raise(std::uint64_t amount) { return PluribusEvent{Kind::Raise, amount}; }

  constexpr Kind kind() const { return kind_; }
  constexpr bool is_fold() const { return kind_ == Kind::Fold; }
  constexpr bool is_call() const { return kind_ == Kind::Call; }
  constexpr bool is_raise() const { return kind_ == Kind::Raise; }
  // The amount of a raise; nothing for a fold or a call.
  constexpr std::optional<std::uint64_t> raise_amount() const {
    return is_raise() ? std::optional<std::uint64_t>{amount_} : std::nullopt;
  }

  // "Fold", "Call" or "Raise(225)".
  std::string to_string() const;

  // Same kind, and for a raise the same amount.
  friend constexpr bool operator==(const PluribusEvent&, const PluribusEvent&) = default;

 private:
  constexpr PluribusEvent(Kind kind, std::uint64_t amount) : kind_(kind), amount_(amount) {}

  Kind kind_;
  std::uint64_t amount_;  // 0 unless a raise
};

}  // namespace quorbind
