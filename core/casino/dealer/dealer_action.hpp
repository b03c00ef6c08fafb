#pragma once
// What a caller asks of the dealer: a player action for a seat, or (inside a refusal only) one of
// the dealer's own events.

#include <cstdint>
#include <string>

namespace quorbind {

struct DealerAction {
  enum Kind : std::uint8_t {
    Bet,
    Call,
    Check,
    Raise,
    AllIn,
    Fold,
    DealHand,
    DealFlop,
    DealTurn,
    DealRiver,
    BringItIn,
    EndHand,
    Ready,
  };

  Kind kind = Fold;
  std::uint8_t seat = 0;
  std::uint64_t amount = 0;  // Bet: the bet; Raise: the total to raise to

  static constexpr DealerAction bet(std::uint8_t seat, std::uint64_t amount) { return {Bet, seat, amount}; }
  static constexpr DealerAction call(std::uint8_t seat) { return {Call, seat, 0}; }
  static constexpr DealerAction check(std::uint8_t seat) { return {Check, seat, 0}; }
  static constexpr DealerAction raise(std::uint8_t seat, std::uint64_t to) { return {Raise, seat, to}; }
  static constexpr DealerAction all_in(std::uint8_t seat) { return {AllIn, seat, 0}; }
  static constexpr DealerAction fold(std::uint8_t seat) { return {Fold, seat, 0}; }
  static constexpr DealerAction ready(std::uint8_t seat) { return {Ready, seat, 0}; }
  // A dealer event (DealHand .. EndHand), which carries no seat.
  static constexpr DealerAction event(Kind kind) { return {kind, 0, 0}; }

  constexpr bool has_seat() const { return kind <= Fold || kind == Ready; }
  constexpr bool has_amount() const { return kind == Bet || kind == Raise; }

  // "Bet { seat: 2, amount: 100 }", "Call { seat: 0 }", "DealHand".
  void append_debug(std::string& out) const;
  std::string debug() const;

  friend constexpr bool operator==(const DealerAction&, const DealerAction&) = default;
};

}  // namespace quorbind
