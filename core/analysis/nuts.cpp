#include "analysis/nuts.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "analysis/hand_rank.hpp"
#include "analysis/hand_rank_class.hpp"
#include "arrays/hand_ranker.hpp"
#include "card/cards.hpp"
#include "play/stages/street_hand.hpp"
#include "util/bit_count.hpp"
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

// Notes a combination and its value: its class keeps the earliest combination noted.
void note(FirstOfClass& first, std::uint16_t value, std::uint32_t made_by) {
  std::uint32_t& earliest = first[kClassOfValue[value]];
  earliest = std::min(earliest, made_by);
}

// Up to three cards counted by rank (see firsts_by_plain_ranks): their key and their pool
// positions, ascending.
struct PlainCards {
  HandKey key;
  std::array<std::uint32_t, 3> at;
};

// The combination of the positions a0 < a1 and p, another position.
constexpr std::uint32_t with_position(std::uint32_t p, std::uint32_t a0, std::uint32_t a1) {
  if (p < a0) return combination(p, a0, a1);
  return p < a1 ? combination(a0, p, a1) : combination(a0, a1, p);
}

// The first combination of each class for a board of four distinct dealt cards. Three more cards
// make a flush only in a suit holding three or four board cards, or in one holding two when all
// three are of it. Apart from those all-in-one-suit combinations, which are valued alone, a card
// of a suit holding at most two board cards counts by its rank alone: combinations holding the
// same cards of the other suits and the same such ranks have one value, and the first of them
// holds each of those ranks in its earliest such suit free of the board (of three ranks that would
// all fall in one suit of two board cards, the last moves to its next suit). Only these
// firsts are valued: 455 or so rank triples on a board of four suits, under a thousand groups on
// most others, instead of 17,296 combinations.
FirstOfClass firsts_by_plain_ranks(HandKey board, const Cards& pool) {
  // The positions of the pool cards of suits holding three or more board cards; per rank number
  // those of its other pool cards; per suit slot holding two board cards, those of its pool cards.
  // All ascending.
  std::vector<std::uint32_t> suited;
  std::array<std::array<std::uint32_t, 4>, 13> plain{};
  std::array<std::uint32_t, 13> plain_count{};
  std::array<std::vector<std::uint32_t>, 4> of_two;
  std::array<int, 4> on_board{};
  for (unsigned slot = 0; slot < 4; ++slot) on_board[slot] = bit_count((board.mask() >> (13 * slot)) & 0x1FFFu);
  std::vector<HandKey> keys(pool.len());
  std::vector<unsigned> slot_of(pool.len());
  for (std::size_t p = 0; p < pool.len(); ++p) {
    keys[p] = HandKey::of(pool[p]);
    const auto bit = static_cast<unsigned>(std::countr_zero(keys[p].mask()));
    slot_of[p] = bit / 13;
    if (on_board[bit / 13] >= 3) {
      suited.push_back(static_cast<std::uint32_t>(p));
      continue;
    }
    plain[bit % 13][plain_count[bit % 13]++] = static_cast<std::uint32_t>(p);
    if (on_board[bit / 13] == 2) of_two[bit / 13].push_back(static_cast<std::uint32_t>(p));
  }
  // The firsts of one, two and three plain ranks: ranks ascending, a repeated rank in its next
  // plain suit.
  std::vector<PlainCards> singles, pairs, triples;
  auto add = [&](std::vector<PlainCards>& to, std::array<std::uint32_t, 3> at, std::size_t k) {
    PlainCards cards{};
    for (std::size_t i = 0; i < k; ++i) cards.key += keys[at[i]];
    for (std::size_t i = 1; i < k; ++i)
      for (std::size_t j = i; j > 0 && at[j - 1] > at[j]; --j) std::swap(at[j - 1], at[j]);
    cards.at = at;
    to.push_back(cards);
  };
  // Three distinct ranks whose first cards all fall in one suit of two board cards: the last card
  // moves to its rank's next plain suit. There is one, as the two other board cards leave each rank
  // a third suit.
  auto first_without_flush = [&](std::array<std::uint32_t, 3> at) {
    if (slot_of[at[0]] != slot_of[at[1]] || slot_of[at[1]] != slot_of[at[2]] || on_board[slot_of[at[0]]] != 2)
      return at;
    std::sort(at.begin(), at.end());
    at[2] = plain[static_cast<unsigned>(std::countr_zero(keys[at[2]].mask())) % 13][1];
    return at;
  };
  singles.reserve(13);
  pairs.reserve(91);
  triples.reserve(455);
  for (std::size_t r1 = 0; r1 < 13; ++r1) {
    if (plain_count[r1] == 0) continue;
    add(singles, {plain[r1][0]}, 1);
    for (std::size_t r2 = r1; r2 < 13; ++r2) {
      const std::uint32_t copy2 = r2 == r1 ? 1 : 0;
      if (plain_count[r2] <= copy2) continue;
      add(pairs, {plain[r1][0], plain[r2][copy2]}, 2);
      for (std::size_t r3 = r2; r3 < 13; ++r3) {
        const std::uint32_t copy3 = r3 == r2 ? copy2 + 1 : 0;
        if (plain_count[r3] <= copy3) continue;
        add(triples, first_without_flush({plain[r1][0], plain[r2][copy2], plain[r3][copy3]}), 3);
      }
    }
  }

  FirstOfClass first = no_classes();
  const FastEvaluator& evaluator = FastEvaluator::instance();
  const std::size_t m = suited.size();
  for (const PlainCards& three : triples)
    note(first, evaluator.value(board + three.key), combination(three.at[0], three.at[1], three.at[2]));
  for (const std::vector<std::uint32_t>& suit : of_two)
    for (std::size_t i = 0; i < suit.size(); ++i)
      for (std::size_t j = i + 1; j < suit.size(); ++j)
        for (std::size_t l = j + 1; l < suit.size(); ++l)
          note(first, evaluator.value(board + keys[suit[i]] + keys[suit[j]] + keys[suit[l]]),
               combination(suit[i], suit[j], suit[l]));
  for (std::size_t i = 0; i < m; ++i) {
    const HandKey with_i = board + keys[suited[i]];
    for (const PlainCards& two : pairs)
      note(first, evaluator.value(with_i + two.key), with_position(suited[i], two.at[0], two.at[1]));
    for (std::size_t j = i + 1; j < m; ++j) {
      const HandKey with_j = with_i + keys[suited[j]];
      for (const PlainCards& one : singles)
        note(first, evaluator.value(with_j + one.key), with_position(one.at[0], suited[i], suited[j]));
      for (std::size_t l = j + 1; l < m; ++l)
        note(first, evaluator.value(with_j + keys[suited[l]]), combination(suited[i], suited[j], suited[l]));
    }
  }
  return first;
}

}  // namespace

std::vector<Eval> the_nuts(const Three& flop, Card turn) {
  const std::array<Card, 4> board{flop[0], flop[1], flop[2], turn};
  const StreetHand hand(board);
  const Cards pool = Cards::from(board).deck_minus();
  FirstOfClass first = no_classes();
  if (hand.fast()) {
    // A few thousand values at most: less than waking the pool.
    first = firsts_by_plain_ranks(hand.key(), pool);
  } else {
    // The literal scan costs kScanCost fast values per combination and is spread, one first
    // card per item.
    const std::size_t n = pool.len();
    std::vector<HandKey> keys(n);
    for (std::size_t p = 0; p < n; ++p) keys[p] = HandKey::of(pool[p]);
    const std::vector<FirstOfClass> firsts = parallel::map(
        n,
        [&](std::size_t a) {
          FirstOfClass from_a = no_classes();
          for (std::size_t b = a + 1; b < n; ++b) {
            for (std::size_t c = b + 1; c < n; ++c) {
              const std::array<Card, 3> run_out{pool[a], pool[b], pool[c]};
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
    nuts.push_back(hand_rank_and_hand(Seven{{board[0], board[1], board[2], board[3], pool[made_by >> 16],
                                             pool[(made_by >> 8) & 0xFF], pool[made_by & 0xFF]}}));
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
