#pragma once
// SortedHeadsUp: two hands of a heads-up matchup, the greater by the Two order first, as the
// heads-up preflop table keys them.

#include "arrays/two.hpp"
#include "card/bard.hpp"

namespace quorbind {

struct SortedHeadsUp {
  Two higher;
  Two lower;

  // The two hands in table order; equal hands keep the given order.
  static constexpr SortedHeadsUp from(const Two& a, const Two& b) {
    return a < b ? SortedHeadsUp{b, a} : SortedHeadsUp{a, b};
  }

  // The card mask of a hand: the OR of the masks of its distinct non-blank cards, so a valid
  // hand gives exactly two bits. Either hand's half of a table key.
  static constexpr Bard lower_as_bard(const Two& hand) { return Bard::from(hand.first()) | Bard::from(hand.second()); }
};

}  // namespace quorbind
