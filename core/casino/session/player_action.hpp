#pragma once
// One player decision for a session. Bet and Raise carry the total the seat's bet is to reach;
// amounts are judged by the table when the action is applied.

#include <cstdint>
#include <string>

namespace quorbind {

struct PlayerAction {
  enum Kind : std::uint8_t { Fold, Check, Call, Bet, Raise, AllIn };

  Kind kind = Fold;
  std::uint64_t amount = 0;  // Bet and Raise only; 0 for the others

  static constexpr PlayerAction fold() { return {Fold, 0}; }
  static constexpr PlayerAction check() { return {Check, 0}; }
  static constexpr PlayerAction call() { return {Call, 0}; }
  static constexpr PlayerAction bet(std::uint64_t total) { return {Bet, total}; }
  static constexpr PlayerAction raise(std::uint64_t total) { return {Raise, total}; }
  static constexpr PlayerAction all_in() { return {AllIn, 0}; }

  constexpr bool has_amount() const { return kind == Bet || kind == Raise; }
  // "Fold", "Bet".
  const char* name() const;
  // "Fold", "Bet(300)".
  std::string debug() const;

  friend constexpr bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

}  // namespace quorbind
