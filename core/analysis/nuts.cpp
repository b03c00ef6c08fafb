#include "analysis/nuts.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "analysis/fast_eval.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/street_hand.hpp"
#include "util/parallel.hpp"

namespace quorbind {

std::vector<Eval> the_nuts(const Three& flop, Card turn) {
  const std::array<Card, 4> board{flop[0], flop[1], flop[2], turn};
  const Cards pool = Cards::from(board).deck_minus();
  std::vector<std::array<std::uint8_t, 3>> combinations;
  for (std::size_t a = 0; a < pool.len(); ++a)
    for (std::size_t b = a + 1; b < pool.len(); ++b)
      for (std::size_t c = b + 1; c < pool.len(); ++c)
        combinations.push_back(
            {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)});

  const StreetHand hand(board);
  const std::vector<std::uint16_t> values = parallel::map(
      combinations.size(),
      [&](std::size_t k) {
        const auto [a, b, c] = combinations[k];
        const std::array<Card, 3> run_out{pool[a], pool[b], pool[c]};
        return hand.value(run_out, HandKey::of(run_out[0]) + HandKey::of(run_out[1]) + HandKey::of(run_out[2]));
      },
      run_outs_per_chunk(1));

  // The first combination of a class stands for it; only those get their five cards.
  std::vector<Eval> nuts;
  std::unordered_set<HandRankClass> taken;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!taken.insert(HandRank::from_value(values[k]).hand_class).second) continue;
    const auto [a, b, c] = combinations[k];
    nuts.push_back(hand_rank_and_hand(Seven{{board[0], board[1], board[2], board[3], pool[a], pool[b], pool[c]}}));
  }
  std::sort(nuts.begin(), nuts.end());
  std::reverse(nuts.begin(), nuts.end());
  return nuts;
}

std::string evals_text(std::span<const Eval> evals) {
  std::vector<Eval> sorted(evals.begin(), evals.end());
  std::stable_sort(sorted.begin(), sorted.end());
  std::reverse(sorted.begin(), sorted.end());
  std::string out;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0) out += '\n';
    out += "  #" + std::to_string(i + 1) + ": ";
    sorted[i].append_to(out);
  }
  return out;
}

}  // namespace quorbind
