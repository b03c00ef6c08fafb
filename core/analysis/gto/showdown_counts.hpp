#pragma once
// Win, loss and draw counts of hero hands against villain hands over every completion of a
// partly dealt board, from the hero's side: one count per (hero hand, villain hand, run-out) whose
// cards are all distinct. This is the sum of the heads-up evaluations of every such pair, computed
// per class of run-outs rather than per pair: the run-outs holding the same ranks give every hand
// the same value unless it makes a flush, so each hand is valued once per class, each pair is
// counted once per class with the number of its run-outs that hold neither hand's cards, and the
// run-outs where a hand may make a flush are counted apart. Few hands, for which those shared
// tables cost more than they save, are counted pair by pair (pairwise_counts.hpp).

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/gto/combos.hpp"
#include "analysis/gto/odds.hpp"
#include "arrays/two.hpp"
#include "card/bard.hpp"
#include "card/card.hpp"

namespace quorbind {

// The board holds three to five distinct cards; every hand holds two distinct cards, none of them
// on the board. Pairs of hands that share a card, and run-outs holding a card of either hand, are
// not counted. The classes are spread over as many workers as the amount of work is worth; the
// calling thread polls for an interrupt between them.
WinLoseDraw count_showdowns(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board);

// The card mask of the cards; a blank card adds nothing.
inline std::uint64_t mask_of(std::span<const Card> cards) {
  std::uint64_t mask = 0;
  for (Card card : cards) mask |= Bard::from(card).as_u64();
  return mask;
}
// The hands of the range holding none of the cards of `dead`, lowest first.
std::vector<Two> hands_without(const Combos& range, std::uint64_t dead);

}  // namespace quorbind
