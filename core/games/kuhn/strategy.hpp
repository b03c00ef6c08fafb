#pragma once
// A Kuhn strategy: for each of the twelve decision information sets, each legal action (in
// legal-action order) with its probability. Strategies come from the analytic equilibrium
// family or from a trainer's average.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "games/kuhn/info_set.hpp"
#include "games/kuhn/info_set_slot.hpp"
#include "result.hpp"

namespace quorbind {

class KuhnStrategy {
 public:
  using Entry = std::array<std::pair<KuhnAction, double>, 2>;

  // The analytic equilibrium with player 0 betting the Jack with frequency alpha; no range check.
  static KuhnStrategy build(double alpha);
  // build(alpha) for 0 <= alpha <= 1/3 (so not for a NaN); InvalidAlpha otherwise.
  static Result<KuhnStrategy> gto(double alpha);
  // The family's member at alpha = 1/3.
  static KuhnStrategy default_strategy() { return build(kOneThird); }

  // Each entry pairs the legal actions of its node with the probabilities.
  explicit KuhnStrategy(const std::array<std::array<double, 2>, kKuhnInfoSets>& probabilities);

  // The entry's (action, probability) pairs; empty for an info set without an entry.
  std::vector<std::pair<KuhnAction, double>> action_probs(const KuhnInfoSet& info_set) const;
  // The probability of the action at a decision node; 0 for an action the entry lacks.
  double probability(KuhnCard card, KuhnNode decision, KuhnAction action) const;

  // The double nearest 1/3, the family's upper bound.
  static constexpr double kOneThird = 1.0 / 3.0;

 private:
  std::array<Entry, kKuhnInfoSets> entries_{};
};

}  // namespace quorbind
