#pragma once
// Vanilla counterfactual regret minimisation over the whole Kuhn game tree: every iteration
// traverses all six deals, and the average of the strategies played approaches an equilibrium.

#include <array>
#include <cstddef>
#include <cstdint>

#include "games/kuhn/info_set_slot.hpp"
#include "games/kuhn/state.hpp"
#include "games/kuhn/strategy.hpp"

namespace quorbind {

class KuhnCfr {
 public:
  // One visit of a state with both players' reach probabilities: updates the tables of every
  // decision below it and returns the state's value for the player to act by history length.
  double cfr(const KuhnState& state, double reach0, double reach1);

  // That many iterations over KUHN_DEALS, added to what earlier calls trained. Stops between
  // iterations by throwing Interrupted when the caller asks to; the tables then hold the
  // iterations completed.
  void train(std::uint32_t iterations);

  // The normalised cumulative strategy; 0.5 per action where nothing was accumulated.
  KuhnStrategy average_strategy() const;
  // The sum of both players' best-response values against the average strategy.
  double exploitability() const;

 private:
  using Values = std::array<double, 2>;

  // cfr on the state of these cards at this node.
  double visit(const std::array<KuhnCard, 2>& cards, KuhnNode node, double reach0, double reach1);
  // Regret matching: positive regrets normalised, or 1/2 each when none is positive.
  Values current_strategy(std::size_t slot) const;

  // Cumulative counterfactual regret per info set and legal action; may be negative.
  std::array<Values, kKuhnInfoSets> regret_sum_{};
  // Cumulative strategy per info set and legal action, weighted by the actor's own reach.
  std::array<Values, kKuhnInfoSets> strategy_sum_{};
};

}  // namespace quorbind
