#include "analysis/nuts.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/hand_rank.hpp"
#include "analysis/hand_rank_class.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/run_out_pool.hpp"
#include "play/stages/street_hand.hpp"
#include "play/stages/suit_symmetry.hpp"
#include "util/parallel.hpp"

namespace quorbind {

namespace {

// A three-card combination of pool positions a < b < c as a << 16 | b << 8 | c: the numbers
// follow the lexicographic order of the positions.
constexpr std::uint32_t combination(std::size_t a, std::size_t b, std::size_t c) {
  return static_cast<std::uint32_t>(a << 16 | b << 8 | c);
}
constexpr std::uint32_t kNoCombination = UINT32_MAX;

// Per hand class, the first combination that makes it, or kNoCombination.
using FirstOfClass = std::array<std::uint32_t, kHandRankClassCount>;

FirstOfClass no_classes() {
  FirstOfClass first;
  first.fill(kNoCombination);
  return first;
}

// The class of each value, as the nuts group them.
constexpr std::array<std::uint16_t, 7463> kClassOfValue = [] {
  std::array<std::uint16_t, 7463> classes{};
  for (std::size_t value = 0; value < classes.size(); ++value)
    classes[value] = discriminant(HandRank::from_value(static_cast<std::uint16_t>(value)).hand_class);
  return classes;
}();

// Notes a combination and its value; combinations come in lexicographic order.
void note(FirstOfClass& first, std::uint16_t value, std::uint32_t made_by) {
  std::uint32_t& earliest = first[kClassOfValue[value]];
  if (earliest == kNoCombination) earliest = made_by;
}

}  // namespace

std::vector<Eval> the_nuts(const Three& flop, Card turn) {
  const std::array<Card, 4> board{flop[0], flop[1], flop[2], turn};
  const StreetHand hand(board);
  // Renaming suits the board treats alike gives every combination's orbit one value, so the
  // first combination of a class comes first in its orbit: only those are valued. Boards of
  // two suits have two alike suits, a one-suit board three.
  const std::array<std::uint64_t, 1> board_mask{hand.key().mask()};
  const RunOutPool pool(Cards::from(board).deck_minus(), hand.fast() ? SuitSymmetry::of(board_mask) : SuitSymmetry{});
  const std::vector<HandKey>& keys = pool.keys();
  const Cards& cards = pool.cards();
  const std::size_t n = pool.size();

  FirstOfClass first = no_classes();
  if (hand.fast()) {
    // Combinations in lexicographic order of positions, each level adding its card's key once.
    // All of them take a few tens of microseconds: less than waking the pool.
    const FastEvaluator& evaluator = FastEvaluator::instance();
    pool.for_each_next(0, 0, [&](std::size_t a) {
      const HandKey with_a = hand.key() + keys[a];
      pool.for_each_next(a + 1, keys[a].mask(), [&](std::size_t b) {
        const HandKey with_b = with_a + keys[b];
        const std::uint64_t prefix = keys[a].mask() | keys[b].mask();
        const std::uint32_t a_and_b = combination(a, b, 0);
        pool.for_each_next(b + 1, prefix, [&](std::size_t c) {
          note(first, evaluator.value(with_b + keys[c]), a_and_b | static_cast<std::uint32_t>(c));
        });
      });
    });
  } else {
    // The literal scan costs kScanCost fast values per combination and is spread, one first
    // card per item.
    const std::vector<FirstOfClass> firsts = parallel::map(
        n,
        [&](std::size_t a) {
          FirstOfClass from_a = no_classes();
          for (std::size_t b = a + 1; b < n; ++b) {
            for (std::size_t c = b + 1; c < n; ++c) {
              const std::array<Card, 3> run_out{cards[a], cards[b], cards[c]};
              note(from_a, hand.value(run_out, keys[a] + keys[b] + keys[c]), combination(a, b, c));
            }
          }
          return from_a;
        },
        run_outs_per_chunk(kScanCost * n * n / 4));
    for (const FirstOfClass& from_a : firsts)
      for (std::size_t k = 0; k < first.size(); ++k) first[k] = std::min(first[k], from_a[k]);
  }

  std::vector<Eval> nuts;
  for (std::uint32_t made_by : first) {
    if (made_by == kNoCombination) continue;
    nuts.push_back(hand_rank_and_hand(Seven{{board[0], board[1], board[2], board[3], cards[made_by >> 16],
                                             cards[(made_by >> 8) & 0xFF], cards[made_by & 0xFF]}}));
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
