#pragma once
// Omaha high: a hand is exactly two of the four hole cards and exactly three of the five board
// cards, ranked on the high scale. The 60 candidates run through the hole pairs (outer) and the
// board triples (inner) in the fixed orders below; among equally strong candidates the last wins.

#include <array>
#include <cstddef>

#include "analysis/eval.hpp"
#include "arrays/five.hpp"
#include "arrays/four.hpp"

namespace quorbind {

struct OmahaHigh {
  static constexpr std::size_t kCandidates = 60;

  // Two of the four hole positions.
  static constexpr std::array<std::array<std::size_t, 2>, 6> OMAHA_HOLE_PAIRS = {{
      {0, 1},
      {0, 2},
      {0, 3},
      {1, 2},
      {1, 3},
      {2, 3},
  }};
  // Three of the five board positions, grouped by their largest position, lexicographic inside.
  static constexpr std::array<std::array<std::size_t, 3>, 10> BOARD_TRIPLES = {{
      {0, 1, 2},
      {0, 1, 3},
      {0, 2, 3},
      {1, 2, 3},
      {0, 1, 4},
      {0, 2, 4},
      {0, 3, 4},
      {1, 2, 4},
      {1, 3, 4},
      {2, 3, 4},
  }};

  // The 60 candidate fives, each in display order.
  static std::array<Five, kCandidates> permutations(const Four& hole, const Five& board);

  // The strongest candidate: scanning in list order, a later candidate replaces the best when the
  // best is invalid, or when it is valid and at least as strong. When every candidate is invalid
  // the last is returned.
  static Eval best_eval(const Four& hole, const Five& board);
};

}  // namespace quorbind
