#include "analysis/gto/showdown_counts.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/fast_eval.hpp"
#include "card/bard.hpp"
#include "util/interrupt.hpp"
#include "util/parallel.hpp"

namespace quorbind {
namespace {

constexpr std::uint64_t kDeck = (std::uint64_t{1} << 52) - 1;
// Below this many hero hands each hero hand is compared with every villain hand directly;
// from it on, sorting the values per run-out is cheaper.
constexpr std::size_t kSweepFromHeroes = 6;
// Run-outs handed to a worker at once; each block sets up its scratch arrays once.
constexpr std::size_t kRunoutsPerBlock = 8;
// Hand values worth handing to another worker (a few hundred microseconds of work): smaller
// counts run on the calling thread alone.
constexpr std::size_t kValuesPerChunk = std::size_t{1} << 17;

struct Hand {
  HandKey key;
  std::uint64_t mask;
  std::uint8_t low;   // mask bit of one card
  std::uint8_t high;  // mask bit of the other
};

std::vector<Hand> hands_of(std::span<const Two> twos) {
  std::vector<Hand> hands;
  hands.reserve(twos.size());
  for (const Two& two : twos) {
    const std::uint64_t mask = two.bard().as_u64();
    hands.push_back(Hand{HandKey::of_mask(mask), mask, static_cast<std::uint8_t>(std::countr_zero(mask)),
                         static_cast<std::uint8_t>(63 - std::countl_zero(mask))});
  }
  return hands;
}

// The card masks of every way to complete the board to five cards from the cards not on it.
std::vector<std::uint64_t> runouts_of(std::uint64_t board_mask, int missing) {
  std::vector<unsigned> unseen;
  for (std::uint64_t rest = kDeck & ~board_mask; rest != 0; rest &= rest - 1)
    unseen.push_back(static_cast<unsigned>(std::countr_zero(rest)));
  std::vector<std::uint64_t> runouts;
  if (missing == 0) {
    runouts.push_back(0);
  } else if (missing == 1) {
    for (unsigned card : unseen) runouts.push_back(std::uint64_t{1} << card);
  } else {
    runouts.reserve(unseen.size() * (unseen.size() - 1) / 2);
    for (std::size_t i = 0; i < unseen.size(); ++i)
      for (std::size_t j = i + 1; j < unseen.size(); ++j)
        runouts.push_back(std::uint64_t{1} << unseen[i] | std::uint64_t{1} << unseen[j]);
  }
  return runouts;
}

// Everything a worker needs for its run-outs, allocated once per block.
class RunoutCounter {
 public:
  RunoutCounter(const std::vector<Hand>& heroes, const std::vector<Hand>& villains,
                const std::vector<int>& same_hand_as_hero)
      : heroes_(heroes),
        villains_(villains),
        same_hand_(same_hand_as_hero),
        villain_values_(villains.size()),
        hero_values_(heroes.size()) {
    if (heroes.size() >= kSweepFromHeroes) {
      sorted_villains_.reserve(villains.size());
      sorted_heroes_.reserve(heroes.size());
    }
  }

  void count(HandKey board, std::uint64_t board_mask, WinLoseDraw& sum) {
    const FastEvaluator& evaluator = FastEvaluator::instance();
    for (std::size_t i = 0; i < villains_.size(); ++i)
      villain_values_[i] = (villains_[i].mask & board_mask) != 0 ? 0 : evaluator.value(board + villains_[i].key);
    for (std::size_t i = 0; i < heroes_.size(); ++i)
      hero_values_[i] = (heroes_[i].mask & board_mask) != 0 ? 0 : evaluator.value(board + heroes_[i].key);
    if (heroes_.size() < kSweepFromHeroes)
      count_pairwise(sum);
    else
      count_by_sweep(sum);
  }

 private:
  // Value 0 marks a hand that holds a run-out card.
  void count_pairwise(WinLoseDraw& sum) const {
    for (std::size_t h = 0; h < heroes_.size(); ++h) {
      const std::uint16_t hero = hero_values_[h];
      if (hero == 0) continue;
      for (std::size_t v = 0; v < villains_.size(); ++v) {
        const std::uint16_t villain = villain_values_[v];
        if (villain == 0 || (villains_[v].mask & heroes_[h].mask) != 0) continue;
        if (hero < villain)
          ++sum.wins;
        else if (hero > villain)
          ++sum.losses;
        else
          ++sum.draws;
      }
    }
  }

  // Heroes and villains in ascending value (strongest first); for each hero the villains valued
  // below it beat it and those valued equal split with it, less the villain hands sharing one of
  // its cards (and plus the one holding both, subtracted twice).
  void count_by_sweep(WinLoseDraw& sum) {
    sort_live(villain_values_, sorted_villains_);
    sort_live(hero_values_, sorted_heroes_);
    std::array<std::uint32_t, 52> live_per_card{};
    for (std::uint32_t packed : sorted_villains_) {
      const Hand& v = villains_[packed & 0xFFFF];
      ++live_per_card[v.low];
      ++live_per_card[v.high];
    }
    std::array<std::uint32_t, 52> stronger_per_card{};
    std::array<std::uint32_t, 52> equal_per_card{};
    std::uint32_t stronger = 0;
    std::size_t next = 0;       // first villain not yet counted as stronger
    std::size_t equal_end = 0;  // end of the villains valued equal to the current hero value
    std::uint16_t current = 0;  // hero value the equal group belongs to
    const auto live = static_cast<std::uint32_t>(sorted_villains_.size());
    for (std::uint32_t packed_hero : sorted_heroes_) {
      const auto value = static_cast<std::uint16_t>(packed_hero >> 16);
      if (value != current) {
        // Hero values rise, so the villains that split with the previous value now beat this one.
        for (; next < equal_end; ++next) {
          const Hand& v = villains_[sorted_villains_[next] & 0xFFFF];
          --equal_per_card[v.low];
          --equal_per_card[v.high];
          ++stronger_per_card[v.low];
          ++stronger_per_card[v.high];
          ++stronger;
        }
        for (; next < sorted_villains_.size() && (sorted_villains_[next] >> 16) < value; ++next) {
          const Hand& v = villains_[sorted_villains_[next] & 0xFFFF];
          ++stronger_per_card[v.low];
          ++stronger_per_card[v.high];
          ++stronger;
        }
        for (equal_end = next; equal_end < sorted_villains_.size() && (sorted_villains_[equal_end] >> 16) == value;
             ++equal_end) {
          const Hand& v = villains_[sorted_villains_[equal_end] & 0xFFFF];
          ++equal_per_card[v.low];
          ++equal_per_card[v.high];
        }
        current = value;
      }
      const std::size_t h = packed_hero & 0xFFFF;
      const Hand& hero = heroes_[h];
      const int same = same_hand_[h];
      const std::uint16_t same_value = same < 0 ? 0 : villain_values_[static_cast<std::size_t>(same)];
      const std::uint32_t equal = static_cast<std::uint32_t>(equal_end - next);
      const std::uint32_t opponents =
          live - live_per_card[hero.low] - live_per_card[hero.high] + (same_value != 0 ? 1u : 0u);
      const std::uint32_t beaten_by = stronger - stronger_per_card[hero.low] - stronger_per_card[hero.high] +
                                      (same_value != 0 && same_value < value ? 1u : 0u);
      const std::uint32_t split_with =
          equal - equal_per_card[hero.low] - equal_per_card[hero.high] + (same_value == value ? 1u : 0u);
      sum.losses += beaten_by;
      sum.draws += split_with;
      sum.wins += opponents - beaten_by - split_with;
    }
  }

  static void sort_live(const std::vector<std::uint16_t>& values, std::vector<std::uint32_t>& sorted) {
    sorted.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i] != 0) sorted.push_back(std::uint32_t{values[i]} << 16 | static_cast<std::uint32_t>(i));
    std::sort(sorted.begin(), sorted.end());
  }

  const std::vector<Hand>& heroes_;
  const std::vector<Hand>& villains_;
  const std::vector<int>& same_hand_;
  std::vector<std::uint16_t> villain_values_;
  std::vector<std::uint16_t> hero_values_;
  std::vector<std::uint32_t> sorted_villains_;
  std::vector<std::uint32_t> sorted_heroes_;
};

}  // namespace

WinLoseDraw count_showdowns(std::span<const Two> heroes, std::span<const Two> villains, std::span<const Card> board) {
  if (heroes.empty() || villains.empty()) return {};
  const std::vector<Hand> hero_hands = hands_of(heroes);
  const std::vector<Hand> villain_hands = hands_of(villains);

  // For each hero hand, the villain hand with the same two cards, if any.
  std::vector<int> same_hand(hero_hands.size(), -1);
  if (hero_hands.size() >= kSweepFromHeroes) {
    std::vector<int> villain_at(52 * 52, -1);
    for (std::size_t v = 0; v < villain_hands.size(); ++v)
      villain_at[villain_hands[v].low * 52u + villain_hands[v].high] = static_cast<int>(v);
    for (std::size_t h = 0; h < hero_hands.size(); ++h)
      same_hand[h] = villain_at[hero_hands[h].low * 52u + hero_hands[h].high];
  }

  HandKey board_key;
  std::uint64_t board_mask = 0;
  for (Card card : board) {
    board_key += HandKey::of(card);
    board_mask |= Bard::from(card).as_u64();
  }
  const std::vector<std::uint64_t> runouts = runouts_of(board_mask, 5 - static_cast<int>(board.size()));

  const std::size_t blocks = (runouts.size() + kRunoutsPerBlock - 1) / kRunoutsPerBlock;
  const std::size_t values_per_block = kRunoutsPerBlock * (hero_hands.size() + villain_hands.size());
  return parallel::sum(
      blocks,
      [&](std::size_t block) {
        RunoutCounter counter(hero_hands, villain_hands, same_hand);
        WinLoseDraw sum;
        const std::size_t end = std::min(runouts.size(), (block + 1) * kRunoutsPerBlock);
        for (std::size_t r = block * kRunoutsPerBlock; r < end; ++r) {
          interrupt::poll();
          counter.count(board_key + HandKey::of_mask(runouts[r]), runouts[r], sum);
        }
        return sum;
      },
      std::max<std::size_t>(1, kValuesPerChunk / values_per_block));
}

}  // namespace quorbind
