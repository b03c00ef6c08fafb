/*
 * Runs vanilla CFR on Kuhn poker. train walks the tree from Start for each of the six deals, and
 * visit recurses through both legal actions at each decision. It updates that info set's regret
 * and strategy sums after both children return. Each value is from the view of the player to act,
 * so a parent negates its children's values. average_strategy and exploitability read only the
 * strategy sums.
 */
#include "games/kuhn/cfr.hpp"

#include "games/kuhn/best_response.hpp"
#include "games/kuhn/deals.hpp"
#include "util/interrupt.hpp"

namespace quorbind {

KuhnCfr::Values KuhnCfr::current_strategy(std::size_t slot) const {
  // A NaN regret counts as none.
  const double p0 = regret_sum_[slot][0] > 0 ? regret_sum_[slot][0] : 0.0;
  const double p1 = regret_sum_[slot][1] > 0 ? regret_sum_[slot][1] : 0.0;
  const double total = p0 + p1;
  // When neither regret is positive, as at the start when both are zero, both actions get 1/2.
  if (total > 0) return {p0 / total, p1 / total};
  return {0.5, 0.5};
}

double KuhnCfr::cfr(const KuhnState& state, double reach0, double reach1) {
  return visit({state.card_p0(), state.card_p1()}, state.node(), reach0, reach1);
}

double KuhnCfr::visit(const std::array<KuhnCard, 2>& cards, KuhnNode node, double reach0, double reach1) {
  const std::size_t player = kuhn_player_by_length(node);
  if (kuhn_is_terminal(node))
    return static_cast<double>(kuhn_payoff(node, kuhn_card_value(cards[0]) > kuhn_card_value(cards[1]))[player]);

  // The slot depends only on the acting player's own card and the node; the opponent's card stays
  // hidden.
  const std::size_t slot = kuhn_slot(cards[player], node);
  // Read before either child is visited: the children's updates must not change it.
  const Values sigma = current_strategy(slot);
  const auto actions = kuhn_legal_actions(node);

  Values utility{};
  double value = 0.0;
  for (std::size_t j = 0; j < 2; ++j) {
    const KuhnNode child = *kuhn_next(node, actions[j]);
    const double child_value =
        player == 0 ? visit(cards, child, reach0 * sigma[j], reach1) : visit(cards, child, reach0, reach1 * sigma[j]);
    utility[j] = -child_value;
    value = value - child_value * sigma[j];
  }

  const double own = player == 0 ? reach0 : reach1;
  const double opponent = player == 0 ? reach1 : reach0;
  for (std::size_t j = 0; j < 2; ++j) {
    // Regret is weighted by the opponent's reach, the strategy sum by the actor's own. For
    // example, opponent reach 0.5, action utility 1 and node value 0.2 add 0.5 × 0.8 = 0.4 regret.
    regret_sum_[slot][j] += opponent * (utility[j] - value);
    strategy_sum_[slot][j] += own * sigma[j];
  }
  return value;
}

void KuhnCfr::train(std::uint32_t iterations) {
  for (std::uint32_t i = 0; i < iterations; ++i) {
    // Polled only before an iteration's six traversals, never inside one, so no deal of an
    // iteration is trained without the others.
    interrupt::poll();
    for (const auto& [card_p0, card_p1] : KUHN_DEALS) visit({card_p0, card_p1}, KuhnNode::Start, 1.0, 1.0);
  }
}

KuhnStrategy KuhnCfr::average_strategy() const {
  std::array<Values, kKuhnInfoSets> probabilities{};
  for (std::size_t slot = 0; slot < kKuhnInfoSets; ++slot) {
    const Values& sums = strategy_sum_[slot];
    double total = -0.0;
    for (double s : sums) total += s;
    // For example, sums {3, 1} give {0.75, 0.25}.
    probabilities[slot] = total > 0 ? Values{sums[0] / total, sums[1] / total} : Values{0.5, 0.5};
  }
  return KuhnStrategy(probabilities);
}

double KuhnCfr::exploitability() const {
  const KuhnStrategy average = average_strategy();
  // At an equilibrium of this zero-sum game the two best-response values cancel to zero, and the
  // sum grows as the average strategy becomes easier to exploit.
  return best_response_value(average, 0) + best_response_value(average, 1);
}

}  // namespace quorbind
