#pragma once
// Eval: the best five cards of a hand, in display order with bits 29 to 31 of each word cleared,
// and their HandRank. Evaluations order by strength alone: an invalid one (category Invalid or
// class None) is below every valid one and equal to any other invalid one; of two valid ones the
// smaller value is the greater; equal values compare equal whatever the cards.

#include <compare>
#include <string>

#include "analysis/hand_rank.hpp"
#include "arrays/five.hpp"

namespace quorbind {

struct Eval {
  Five hand;
  HandRank hand_rank;

  // The evaluation of exactly these five cards; five blank cards and the invalid rank when they
  // hold a blank or a repeated card.
  static Eval from(const Five& five);

  constexpr bool is_invalid() const { return hand_rank.is_invalid(); }

  // "{cards} - {rank}", such as "A♠ K♠ Q♠ J♠ T♠ - 1: RoyalFlush".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr std::weak_ordering operator<=>(const Eval& a, const Eval& b) {
    if (a.is_invalid() || b.is_invalid()) return !a.is_invalid() <=> !b.is_invalid();
    return b.hand_rank.value <=> a.hand_rank.value;
  }
  friend constexpr bool operator==(const Eval& a, const Eval& b) { return (a <=> b) == 0; }
};

}  // namespace quorbind
