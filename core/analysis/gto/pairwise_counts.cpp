#include "analysis/gto/pairwise_counts.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/showdown_counts.hpp"

namespace quorbind {
namespace {

constexpr int kRanks = 13;
constexpr std::uint64_t kDeck = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kSuitCards = 0x1FFF;
// The cards of rank 0 (deuces) in every suit; shifted by a rank number, that rank's cards.
constexpr std::uint64_t kDeuces = 1 | std::uint64_t{1} << 13 | std::uint64_t{1} << 26 | std::uint64_t{1} << 39;
// Costs in valuations of count_pairwise: a pair's tally of one class costs about a quarter of one.
// Counting by the shared tables of count_showdowns costs about a thousand for setting them up
// (some microseconds) and then about a quarter per hand and run-out, more on boards with flush
// draws.
constexpr std::size_t kTalliesPerValuation = 4;
constexpr std::size_t kSharedTablesCost = 1000;
constexpr std::size_t kHandRunoutsPerValuation = 4;

// The classes of run-outs: two ranks on a flop at low * 13 + high (low <= high), one on a turn at
// its rank.
constexpr int kClasses = kRanks * kRanks;
constexpr int classes_of(int missing) { return missing == 2 ? kRanks * (kRanks + 1) / 2 : missing == 1 ? kRanks : 0; }
constexpr std::size_t class_of(std::uint8_t first, std::uint8_t second) {
  const int a = first % kRanks, b = second % kRanks;
  return static_cast<std::size_t>(std::min(a, b) * kRanks + std::max(a, b));
}

std::uint64_t hand_mask(const Two& hand) { return hand.bard().as_u64(); }

int cards_of_rank(std::uint64_t cards, int rank) { return std::popcount(cards & kDeuces << rank); }

// A hand with the board, and its value on the run-outs of each class on which it makes no flush.
struct ValuedHand {
  std::uint64_t mask = 0;
  HandKey seven;  // its cards and the board's, the run-out's still to add
  std::array<std::uint16_t, kClasses> by_class;

  ValuedHand() = default;
  ValuedHand(const Two& hand, HandKey board, int missing)
      : mask(hand_mask(hand)), seven(board + HandKey::of_mask(mask)) {
    // The run-out's ranks stand for cards in the suit the hand and the board hold fewest of: at
    // most one of the five or six, so no flush. Ranks the known cards leave too few of make no
    // class.
    const std::uint64_t known = seven.mask();
    auto in_suit = [&](unsigned slot) { return std::popcount(known >> (kRanks * slot) & kSuitCards); };
    unsigned sparest = 0;
    for (unsigned slot = 1; slot < 4; ++slot)
      if (in_suit(slot) < in_suit(sparest)) sparest = slot;
    auto card = [&](int rank) { return static_cast<std::uint8_t>(rank + kRanks * static_cast<int>(sparest)); };
    auto left = [&](int rank) { return 4 - cards_of_rank(known, rank); };
    const FastEvaluator& evaluator = FastEvaluator::instance();
    if (missing == 1) {
      for (int rank = 0; rank < kRanks; ++rank)
        by_class[static_cast<std::size_t>(rank)] =
            left(rank) > 0 ? evaluator.value(seven + HandKey::of_bit(card(rank))) : 0;
      return;
    }
    if (missing != 2) return;
    for (int low = 0; low < kRanks; ++low)
      for (int high = low; high < kRanks; ++high) {
        const bool dealable = low == high ? left(low) >= 2 : left(low) > 0 && left(high) > 0;
        by_class[static_cast<std::size_t>(low * kRanks + high)] =
            dealable ? evaluator.value(seven + HandKey::of_bits(card(low), card(high))) : 0;
      }
  }
};

// Counts that the replaced class values lower on the way; the final sums are never negative.
struct Tally {
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t draws = 0;

  // `times` showdowns of a hero valued `hero` against a villain valued `villain` (lower is better).
  void add(std::uint16_t hero, std::uint16_t villain, std::int64_t times) {
    wins += hero < villain ? times : 0;
    losses += hero > villain ? times : 0;
    draws += hero == villain ? times : 0;
  }
};

// The cards of a pair's run-outs on which one of its hands may make a flush: one such card
// suffices on the cards of `one_makes` (every card once a hand holds a flush), two of one suit are
// needed on those of `two_make`.
struct FlushCards {
  std::uint64_t one_makes = 0;
  std::uint64_t two_make = 0;
};

FlushCards flush_cards(std::uint64_t board, std::uint64_t hero, std::uint64_t villain, int missing) {
  FlushCards cards;
  for (unsigned slot = 0; slot < 4; ++slot) {
    auto held = [&](std::uint64_t hand) { return std::popcount((board | hand) >> (kRanks * slot) & kSuitCards); };
    const int most = std::max(held(hero), held(villain));
    const std::uint64_t suit = kSuitCards << (kRanks * slot);
    if (most >= 5) return FlushCards{kDeck, 0};
    if (most + 1 >= 5 && missing >= 1) cards.one_makes |= suit;
    if (most + 2 == 5 && missing == 2) cards.two_make |= suit;
  }
  return cards;
}

// Calls f(first, second) for every flop run-out of the live cards marked by `flush` (each once),
// f(card, card) for every such river on a turn.
template <class F>
void for_each_flush_runout(std::uint64_t live, const FlushCards& flush, int missing, F&& f) {
  const std::uint64_t ones = live & flush.one_makes;
  for (std::uint64_t rest = ones; rest != 0; rest &= rest - 1) {
    const auto first = static_cast<std::uint8_t>(std::countr_zero(rest));
    if (missing == 1) {
      f(first, first);
      continue;
    }
    // Cards of `ones` pair with the higher ones only, so no run-out comes twice.
    const std::uint64_t partners = (live & ~ones) | (rest & (rest - 1));
    for (std::uint64_t other = partners; other != 0; other &= other - 1)
      f(first, static_cast<std::uint8_t>(std::countr_zero(other)));
  }
  if (missing != 2) return;
  for (unsigned slot = 0; slot < 4; ++slot) {
    const std::uint64_t suit = live & flush.two_make & kSuitCards << (kRanks * slot);
    for (std::uint64_t rest = suit; rest != 0; rest &= rest - 1)
      for (std::uint64_t other = rest & (rest - 1); other != 0; other &= other - 1)
        f(static_cast<std::uint8_t>(std::countr_zero(rest)), static_cast<std::uint8_t>(std::countr_zero(other)));
  }
}

// The run-outs marked by `flush` among those of the live cards.
std::size_t flush_runouts(std::uint64_t live, const FlushCards& flush, int missing) {
  const auto ones = static_cast<std::size_t>(std::popcount(live & flush.one_makes));
  if (missing == 1) return ones;
  auto pairs = [](std::size_t n) { return n * (n - 1) / 2; };
  const auto all = static_cast<std::size_t>(std::popcount(live));
  std::size_t runouts = pairs(all) - pairs(all - ones);
  for (unsigned slot = 0; slot < 4; ++slot)
    runouts += pairs(static_cast<std::size_t>(std::popcount(live & flush.two_make & kSuitCards << (kRanks * slot))));
  return runouts;
}

// One pair over the run-outs of the board: every class at the class values, then the run-outs on
// which one of them may make a flush at their own values in place of the class values.
void count_pair(const ValuedHand& hero, const ValuedHand& villain, HandKey board, int missing, Tally& tally) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  if (missing == 0) {
    tally.add(evaluator.value(hero.seven), evaluator.value(villain.seven), 1);
    return;
  }
  const std::uint64_t live = kDeck & ~(board.mask() | hero.mask | villain.mask);
  std::array<std::int64_t, kRanks> of_rank{};
  for (int rank = 0; rank < kRanks; ++rank) of_rank[static_cast<std::size_t>(rank)] = cards_of_rank(live, rank);
  for (std::size_t low = 0; low < kRanks; ++low) {
    const std::int64_t lows = of_rank[low];
    if (lows == 0) continue;
    if (missing == 1) {
      tally.add(hero.by_class[low], villain.by_class[low], lows);
      continue;
    }
    const std::size_t row = low * kRanks;
    tally.add(hero.by_class[row + low], villain.by_class[row + low], lows * (lows - 1) / 2);
    for (std::size_t high = low + 1; high < kRanks; ++high)
      tally.add(hero.by_class[row + high], villain.by_class[row + high], lows * of_rank[high]);
  }
  const FlushCards flush = flush_cards(board.mask(), hero.mask, villain.mask, missing);
  for_each_flush_runout(live, flush, missing, [&](std::uint8_t first, std::uint8_t second) {
    const HandKey runout = missing == 1 ? HandKey::of_bit(first) : HandKey::of_bits(first, second);
    const std::size_t k = missing == 1 ? first % kRanks : class_of(first, second);
    tally.add(evaluator.value(hero.seven + runout), evaluator.value(villain.seven + runout), 1);
    tally.add(hero.by_class[k], villain.by_class[k], -1);
  });
}

}  // namespace

bool pairwise_is_cheaper(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  if (heroes.size() > kMostPairwiseHands || villains.size() > kMostPairwiseHands) return false;
  const std::uint64_t board_mask = mask_of(board);
  const int missing = 5 - static_cast<int>(board.size());
  const auto deck = static_cast<std::size_t>(52 - board.size());
  const std::size_t runouts = missing == 2 ? deck * (deck - 1) / 2 : missing == 1 ? deck : 1;
  const std::size_t hands = heroes.size() + villains.size();
  const std::size_t budget = kSharedTablesCost + runouts * hands / kHandRunoutsPerValuation;
  const auto classes = static_cast<std::size_t>(classes_of(missing));
  const std::size_t per_pair = 2 + classes / kTalliesPerValuation;
  std::size_t cost = classes * hands + per_pair * heroes.size() * villains.size();
  // A pair values both hands on the run-outs where either may make a flush: at most those where
  // the hero may and those where the villain may, each hand counted against every hand of the
  // other side.
  auto flush_cost = [&](std::span<const Two> hands, std::size_t others) {
    for (const Two& hand : hands) {
      const std::uint64_t mask = hand_mask(hand);
      const std::uint64_t live = kDeck & ~(board_mask | mask);
      cost += 2 * others * flush_runouts(live, flush_cards(board_mask, mask, mask, missing), missing);
      if (cost >= budget) return false;
    }
    return true;
  };
  return cost < budget && flush_cost(heroes, villains.size()) && flush_cost(villains, heroes.size());
}

WinLoseDraw count_pairwise(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  const HandKey board_key = HandKey::of_mask(mask_of(board));
  const int missing = 5 - static_cast<int>(board.size());
  std::array<ValuedHand, kMostPairwiseHands> valued_villains;
  const std::size_t villain_count = std::min(villains.size(), kMostPairwiseHands);
  for (std::size_t v = 0; v < villain_count; ++v) valued_villains[v] = ValuedHand(villains[v], board_key, missing);
  Tally tally;
  for (const Two& hero_hand : heroes.first(std::min(heroes.size(), kMostPairwiseHands))) {
    const ValuedHand hero(hero_hand, board_key, missing);
    for (std::size_t v = 0; v < villain_count; ++v)
      if ((hero.mask & valued_villains[v].mask) == 0) count_pair(hero, valued_villains[v], board_key, missing, tally);
  }
  return WinLoseDraw{static_cast<std::uint64_t>(tally.wins), static_cast<std::uint64_t>(tally.losses),
                     static_cast<std::uint64_t>(tally.draws)};
}

}  // namespace quorbind
