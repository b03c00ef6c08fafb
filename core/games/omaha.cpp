/*
 * Enumerates the 60 two-hole, three-board fives of an Omaha hand and keeps the strongest by
 * hand-rank value, where a smaller value is stronger.
 */
#include "games/omaha.hpp"

#include "arrays/hand_ranker.hpp"

namespace quorbind {

std::array<Five, OmahaHigh::kCandidates> OmahaHigh::permutations(const Four& hole, const Five& board) {
  std::array<Five, kCandidates> candidates{};
  std::size_t next = 0;
  for (const auto& [i, j] : OMAHA_HOLE_PAIRS) {
    for (const auto& [a, b, c] : BOARD_TRIPLES) {
      Five candidate{{hole[i], hole[j], board[a], board[b], board[c]}};
      // Sorting puts each candidate in display order before it is evaluated.
      sort_in_place(candidate);
      candidates[next++] = candidate;
    }
  }
  return candidates;
}

Eval OmahaHigh::best_eval(const Four& hole, const Five& board) {
  const auto candidates = permutations(hole, board);
  Eval best = Eval::from(candidates.front());
  for (std::size_t k = 1; k < candidates.size(); ++k) {
    Eval candidate = Eval::from(candidates[k]);
    // Using <= lets a later equal candidate replace the best, and an invalid candidate never
    // replaces a valid best.
    bool stronger_or_equal = !candidate.is_invalid() && candidate.hand_rank.value <= best.hand_rank.value;
    if (best.is_invalid() || stronger_or_equal) best = candidate;
  }
  return best;
}

}  // namespace quorbind
