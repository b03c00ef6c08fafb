#pragma once
// Win, loss and draw counts of few pairs of hands, pair by pair: the cheap way when the hands are
// too few for the shared tables of count_showdowns to pay for themselves. Each hand is valued once
// per class of run-outs holding the same ranks (and the same cards of a suit where a flush may
// take one card, when that pays), hands alike in every class sharing their values, and each pair
// counts a class's run-outs that hold neither hand's cards at those values; the run-outs on which
// one of the pair may make a flush otherwise are valued one by one. Nothing is allocated.

#include <cstddef>
#include <span>

#include "analysis/gto/odds.hpp"
#include "arrays/two.hpp"
#include "card/card.hpp"

namespace quorbind {

// The most hands of one side count_pairwise takes.
inline constexpr std::size_t kMostPairwiseHands = 24;

// What count_pairwise would cost for these hands (as count_showdowns takes them), in valuations
// of a hand on a run-out (about two nanoseconds), or `limit` once it is that much or more; `limit`
// as well for more than kMostPairwiseHands on a side.
std::size_t pairwise_cost(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board,
                          std::size_t limit);

// The counts of count_showdowns (same arguments, at most kMostPairwiseHands on each side), on the
// calling thread.
WinLoseDraw count_pairwise(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board);

}  // namespace quorbind
