/*
 * Builds the solver's river spot from a configuration, exploding each range into its listed hands.
 */
#include "analysis/gto/solver_config.hpp"

#include "analysis/gto/twos.hpp"

namespace quorbind {

std::vector<Two> exploded_in_order(const Combos& range) {
  std::vector<Two> hands;
  for (const Combo& combo : range) {
    const std::vector<Two> combo_hands = Twos::from(combo).to_vec();
    // Repeated hands are kept, so each listing is paired once in the solver.
    hands.insert(hands.end(), combo_hands.begin(), combo_hands.end());
  }
  return hands;
}

RiverSpot SolverConfig::spot() const {
  // The arguments follow RiverSpot's member order; the river sizes come from bet_sizings.river.
  return RiverSpot{cfr_variant,
                   bet_sizings.river,
                   pot,
                   board,
                   max_iterations,
                   exploded_in_order(hero_range),
                   exploded_in_order(villain_range)};
}

}  // namespace quorbind
