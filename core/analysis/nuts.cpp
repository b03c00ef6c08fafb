#include "analysis/nuts.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/hand_rank_class.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/street_hand.hpp"
#include "util/parallel.hpp"

namespace quorbind {

std::vector<Eval> the_nuts(const Three& flop, Card turn) {
  const std::array<Card, 4> board{flop[0], flop[1], flop[2], turn};
  const Cards pool = Cards::from(board).deck_minus();
  const std::size_t n = pool.len();
  std::vector<HandKey> keys(n);
  for (std::size_t i = 0; i < n; ++i) keys[i] = HandKey::of(pool[i]);

  // The value of every three-card combination of the pool, in lexicographic order of positions;
  // the first card's combinations are one item of the pool, and each level adds its card's key
  // once.
  const StreetHand hand(board);
  const FastEvaluator& evaluator = FastEvaluator::instance();
  std::vector<std::size_t> first_of(n + 1, 0);
  for (std::size_t a = 0; a < n; ++a) first_of[a + 1] = first_of[a] + (n - a - 1) * (n - a - 2) / 2;
  std::vector<std::uint16_t> values(first_of[n]);
  parallel::for_each_index(
      n,
      [&](std::size_t a) {
        std::size_t k = first_of[a];
        if (hand.fast()) {
          const HandKey with_a = hand.key() + keys[a];
          for (std::size_t b = a + 1; b < n; ++b) {
            const HandKey with_b = with_a + keys[b];
            for (std::size_t c = b + 1; c < n; ++c) values[k++] = evaluator.value(with_b + keys[c]);
          }
          return;
        }
        for (std::size_t b = a + 1; b < n; ++b) {
          for (std::size_t c = b + 1; c < n; ++c) {
            const std::array<Card, 3> run_out{pool[a], pool[b], pool[c]};
            values[k++] = hand.value(run_out, keys[a] + keys[b] + keys[c]);
          }
        }
      },
      // The fast values of all 17,296 combinations take a few tens of microseconds: less than
      // waking the pool and waiting for its uneven chunks, so they stay on the calling thread. The
      // literal scan costs kScanCost fast values per combination and is spread.
      hand.fast() ? n : run_outs_per_chunk(kScanCost * n * n / 4));

  // Each class is represented by its first combination: the first of each value is found in one
  // pass, and a class's first combination is the earliest over its values.
  constexpr std::size_t kNone = SIZE_MAX;
  std::array<std::size_t, 7463> first_with_value;
  first_with_value.fill(kNone);
  for (std::size_t k = values.size(); k-- > 0;) first_with_value[values[k]] = k;
  std::array<std::size_t, kHandRankClassCount> first_of_class;
  first_of_class.fill(kNone);
  for (std::size_t value = 0; value < first_with_value.size(); ++value) {
    if (first_with_value[value] == kNone) continue;
    std::size_t& first =
        first_of_class[discriminant(HandRank::from_value(static_cast<std::uint16_t>(value)).hand_class)];
    first = std::min(first, first_with_value[value]);
  }
  std::vector<Eval> nuts;
  for (std::size_t k : first_of_class) {
    if (k == kNone) continue;
    auto at = std::upper_bound(first_of.begin(), first_of.end(), k) - first_of.begin() - 1;
    const auto a = static_cast<std::size_t>(at);
    std::size_t rest = k - first_of[a], b = a + 1;
    while (rest >= n - b - 1) rest -= n - b - 1, ++b;
    const std::size_t c = b + 1 + rest;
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
