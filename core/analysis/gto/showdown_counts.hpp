#pragma once
// Win, loss and draw counts of hero hands against villain hands over every completion of a
// partly dealt board, from the hero's side: one count per (hero hand, villain hand, run-out) whose
// cards are all distinct. This is the sum of the heads-up evaluations of every such pair, computed
// per run-out rather than per pair: each live hand is valued once per run-out and the pairs are
// counted from the sorted values, with corrections for the villain hands that share a card with
// the hero hand.

#include <span>

#include "analysis/gto/odds.hpp"
#include "arrays/two.hpp"
#include "card/card.hpp"

namespace quorbind {

// The board holds three to five distinct cards; every hand holds two distinct cards, none of them
// on the board. Pairs of hands that share a card, and run-outs holding a card of either hand, are
// not counted. The run-outs are spread over the worker pool; the calling thread polls for an
// interrupt between them.
WinLoseDraw count_showdowns(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board);

}  // namespace quorbind
