#pragma once
// SolverConfig: everything a river solve is built from: the two ranges that meet on the river,
// the board, the pot, the bet sizes, the iteration count of one solve and the weighting scheme.
// The effective stack and the convergence threshold are carried and never acted on.

#include <cstdint>
#include <vector>

#include "analysis/gto/bet_size.hpp"
#include "analysis/gto/cfr_variant.hpp"
#include "analysis/gto/combos.hpp"
#include "analysis/gto/river_spot.hpp"
#include "arrays/two.hpp"
#include "play/board.hpp"

namespace quorbind {

struct SolverConfig {
  CfrVariant cfr_variant = CfrVariant::discounted(1.5, 0.0);
  BetSizings bet_sizings = BetSizings::uniform({BetSize::half_pot(), BetSize::pot()});
  Combos hero_range;     // player 0, who acts first on the river
  Combos villain_range;  // player 1
  std::uint64_t effective_stack = 0;
  std::uint64_t pot = 0;
  std::uint64_t max_iterations = 10000;
  double convergence_threshold = 0.1;
  Board board{};

  // The spot the solver plays: both ranges exploded, the river sizes.
  RiverSpot spot() const;
};

// A range's hands in solving order: its combos in the range's iteration order, each combo's hands
// from the highest to the lowest, all concatenated; a hand reached by two combos comes twice.
std::vector<Two> exploded_in_order(const Combos& range);

}  // namespace quorbind
