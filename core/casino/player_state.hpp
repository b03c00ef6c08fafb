#pragma once
// Where a seat's player stands in the current hand, with the chip amount for the states that
// carry one (a blind, bet, call, raise, all-in or showdown total).

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbind {

class PlayerState {
 public:
  enum Kind : std::uint8_t {
    Ready,
    YetToAct,
    Check,
    Blind,
    Bet,
    Call,
    Raise,
    ReRaise,
    AllIn,
    Showdown,
    Fold,
    Out,
  };
  static constexpr int kVariantCount = 12;

  constexpr PlayerState() = default;
  // The amount is kept only by Blind through Showdown; the other states hold 0.
  constexpr PlayerState(Kind kind, std::uint64_t amount = 0)  // NOLINT: a bare state is a value
      : kind_(kind), amount_(carries_amount(kind) ? amount : 0) {}

  static constexpr bool carries_amount(Kind kind) { return kind >= Blind && kind <= Showdown; }

  constexpr Kind kind() const { return kind_; }
  constexpr std::uint64_t amount() const { return amount_; }

  // YetToAct through Showdown, all-in included.
  constexpr bool is_active() const { return kind_ >= YetToAct && kind_ <= Showdown; }
  // Neither folded nor out; Ready counts as in the hand.
  constexpr bool is_in_hand() const { return kind_ != Fold && kind_ != Out; }
  constexpr bool is_all_in() const { return kind_ == AllIn; }
  constexpr bool is_yet_to_act() const { return kind_ == YetToAct; }
  constexpr bool is_folded() const { return kind_ == Fold; }
  constexpr bool is_ready() const { return kind_ == Ready; }

  // Whether a seat in this state may still check or call nothing.
  constexpr bool can_given() const {
    switch (kind_) {
      case Check:
      case Fold:
        return false;
      case Bet:
      case Call:
      case Raise:
      case ReRaise:
      case AllIn:
      case Showdown:
        return amount_ == 0;
      default:
        return true;
    }
  }

  // The variant name, e.g. "ReRaise".
  std::string_view name() const { return variant_name(kind_); }
  static std::string_view variant_name(Kind kind);

  // "Raise to 300", "Yet to act".
  void append_display(std::string& out) const;
  std::string display() const;
  // "Raise(300)", "YetToAct".
  void append_debug(std::string& out) const;
  std::string debug() const;

  friend constexpr bool operator==(const PlayerState&, const PlayerState&) = default;

 private:
  Kind kind_ = Ready;
  std::uint64_t amount_ = 0;
};

}  // namespace quorbind
