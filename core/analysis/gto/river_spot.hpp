#pragma once
// RiverSpot: what a river solver plays, with both ranges already expanded into hand lists.

#include <cstdint>
#include <vector>

#include "analysis/gto/bet_size.hpp"
#include "analysis/gto/cfr_variant.hpp"
#include "arrays/two.hpp"
#include "play/board.hpp"

namespace quorbind {

// Hand lists keep duplicates and their order; player 0 (the hero) acts first.
struct RiverSpot {
  CfrVariant cfr_variant = CfrVariant::discounted(1.5, 0.0);
  std::vector<BetSize> river_sizes = {BetSize::half_pot(), BetSize::pot()};
  std::uint64_t pot = 0;
  Board board{};
  std::uint64_t max_iterations = 10000;
  std::vector<Two> hero_hands;
  std::vector<Two> villain_hands;
};

}  // namespace quorbind
