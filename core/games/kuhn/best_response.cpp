/*
 * Scores each of the responder's 64 pure strategies against the other player's fixed probabilities
 * over the six deals and keeps the best mean. opponent_of first reads, for each card, the two
 * probabilities the responder faces. The payoff functions then value each deal in closed form from
 * the strategy's bits instead of walking the tree.
 */
#include "games/kuhn/best_response.hpp"

#include <array>
#include <cstdint>
#include <limits>

#include "games/kuhn/deals.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {
namespace {

// The other player's probabilities that the payoffs need, per card value.
struct Opponent {
  std::array<double, 3> first{};   // player 1: calls after [Bet]; player 0: bets at []
  std::array<double, 3> second{};  // player 1: bets after [Check]; player 0: calls after [Check, Bet]
};

// The opponent's two decisions: player 0's at Start and CheckBet when player 1 responds, and
// player 1's at Bet and Check when player 0 responds.
Opponent opponent_of(const KuhnStrategy& strategy, std::size_t responder) {
  Opponent o;
  for (KuhnCard card : kKuhnCards) {
    const std::size_t c = kuhn_card_value(card);
    if (responder == 0) {
      o.first[c] = strategy.probability(card, KuhnNode::Bet, KuhnAction::Call);
      o.second[c] = strategy.probability(card, KuhnNode::Check, KuhnAction::Bet);
    } else {
      o.first[c] = strategy.probability(card, KuhnNode::Start, KuhnAction::Bet);
      o.second[c] = strategy.probability(card, KuhnNode::CheckBet, KuhnAction::Call);
    }
  }
  return o;
}

bool bit(std::uint32_t pure, std::size_t index) { return ((pure >> index) & 1u) != 0; }

// Player 0 holding a against b.
double player0_payoff(std::uint32_t pure, std::size_t a, std::size_t b, const Opponent& o) {
  const bool wins = a > b;
  const double w = wins ? 2.0 : -2.0;
  // Player 0 bets, and the opponent folds with 1 − e for +1 or calls with e for a ±2 showdown. For
  // example, King against Jack with e = 0.5 gives 0.5 + 1 = 1.5.
  if (bit(pure, a)) {
    const double e = o.first[b];
    return (1 - e) + w * e;
  }
  const double f = o.second[b];
  // After a check, the opponent checks behind with 1 − f for a ±1 showdown, or bets with f. Player
  // 0 then calls for ±2 or folds for −1.
  return (wins ? (1 - f) : -(1 - f)) + f * (bit(pure, 3 + a) ? w : -1.0);
}

// Player 1 holding b against a.
double player1_payoff(std::uint32_t pure, std::size_t a, std::size_t b, const Opponent& o) {
  const bool wins = b > a;
  const double w = wins ? 2.0 : -2.0;
  const double q = o.first[a];
  double t;
  if (bit(pure, b)) {
    const double g = o.second[a];
    t = (1 - g) + w * g;
  } else {
    t = wins ? 1.0 : -1.0;
  }
  // The check line is weighted by 1 − q. The bet line is weighted by q, and on it player 1 calls
  // for ±2 or folds for −1.
  return (1 - q) * t + q * (bit(pure, 3 + b) ? w : -1.0);
}

}  // namespace

double best_response_value(const KuhnStrategy& strategy, std::size_t player) {
  ensure(player < 2, "Kuhn poker has players 0 and 1");
  const Opponent o = opponent_of(strategy, player);
  // Starts below any payoff, so the first pure strategy always replaces it.
  double best = -std::numeric_limits<double>::infinity();
  for (std::uint32_t pure = 0; pure < 64; ++pure) {
    double sum = -0.0;
    for (const auto& [card_p0, card_p1] : KUHN_DEALS) {
      const std::size_t a = kuhn_card_value(card_p0);
      const std::size_t b = kuhn_card_value(card_p1);
      sum += player == 0 ? player0_payoff(pure, a, b, o) : player1_payoff(pure, a, b, o);
    }
    // The six deals are equally likely, so their mean is the expected payoff.
    const double mean = sum / 6;
    if (mean > best) best = mean;
  }
  return best;
}

}  // namespace quorbind
