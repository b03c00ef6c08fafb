#pragma once
// Exact best response in Kuhn poker: the responding player's 64 pure strategies (two binary
// choices per card) each played against the other player's part of a strategy over all six deals.

#include <cstddef>

#include "games/kuhn/strategy.hpp"

namespace quorbind {

// The best mean payoff player 0 or 1 can get against the strategy. Pure strategy i takes, with
// the card of value c, the first choice when bit c is set and the second when bit 3 + c is set:
//   player 0: bet (else check) at [], call (else fold) after [Check, Bet];
//   player 1: bet (else check) after [Check], call (else fold) after [Bet].
double best_response_value(const KuhnStrategy& strategy, std::size_t player);

}  // namespace quorbind
