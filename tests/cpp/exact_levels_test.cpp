// The exact counts at every processor level this machine runs: each level's copy of the counts
// gives the baseline's counts, on spots that take the pair-by-pair path and both class paths (few
// heroes against rank groups, many sorted), on flops, turns and rivers, rainbow, monotone and
// paired. Every count also sums to the pairs of disjoint hands times their run-outs.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/gto/combos.hpp"
#include "analysis/gto/pairwise_counts.hpp"
#include "analysis/gto/range_equity.hpp"
#include "analysis/gto/showdown_counts.hpp"
#include "card/cards.hpp"
#include "check.hpp"
#include "play/board.hpp"
#include "util/cpu_level.hpp"

namespace {

using namespace quorbind;

std::string counts(const WinLoseDraw& odds) {
  return std::to_string(odds.wins) + "/" + std::to_string(odds.losses) + "/" + std::to_string(odds.draws);
}

// A side as one hand ("As Ks") or a range ("QQ+, AK").
struct Spot {
  const char* heroes;
  const char* villains;
  const char* board;
};

std::vector<Two> side_of(const char* text, std::uint64_t dead) {
  if (const Result<Two> hand = Two::from_str(text)) return {*hand};
  return hands_without(*Combos::from_str(text), dead);
}

// The pairs of disjoint hands times the run-outs of the board that hold neither hand's cards.
std::uint64_t showdowns(std::span<const Two> heroes, std::span<const Two> villains, std::size_t board) {
  const std::uint64_t unseen = 52 - board - 4;
  const std::uint64_t runouts = board == 3 ? unseen * (unseen - 1) / 2 : board == 4 ? unseen : 1;
  std::uint64_t pairs = 0;
  for (const Two& hero : heroes)
    for (const Two& villain : villains) pairs += (hero.bard().as_u64() & villain.bard().as_u64()) == 0 ? 1 : 0;
  return pairs * runouts;
}

std::vector<cpu::Level> levels_here() {
  std::vector<cpu::Level> levels{cpu::Level::baseline};
  if (cpu::level() >= cpu::Level::avx2) levels.push_back(cpu::Level::avx2);
  if (cpu::level() >= cpu::Level::avx512) levels.push_back(cpu::Level::avx512);
  return levels;
}

void test_counts_alike_at_every_level() {
  const Spot spots[] = {
      // Few hands: counted pair by pair.
      {"As Ks", "QQ+, AK", "Ad Kh 2s"},
      {"As Ks", "QQ+, AK", "9s 7s 2s"},
      {"As Ks", "QQ+, AK", "7h 7d 2c"},
      {"As Ks", "KK", "Kh 9d 2c"},
      {"As Ks", "QQ+, AK", "Ad Kh 2s 7c"},
      {"As Ks", "QQ+, AK", "9s 7s 2s 5h"},
      {"KK", "AA", "Kh 9d 2c"},
      {"6h 5h", "44+, AJ+, KQ, KJs", "8h 7h 2c"},
      // One hero against many villains: the class path against rank groups.
      {"Qs Js", "22+, AT+, A2s+, A7o+, T9+, 43s+", "Ad Kh 2s"},
      {"Qs Js", "22+, AT+, A2s+, A7o+, T9+, 43s+", "9h 7h 2h"},
      {"Qs Js", "22+, AT+, A2s+, A7o+, T9+, 43s+", "8c 7d 2s Jh"},
      {"Qs Js", "22+, AT+, A2s+, A7o+, T9+, 43s+", "8d 8c 3h 3s 9c"},
      // Ranges against ranges: many heroes, sorted.
      {"TT+, AQ+", "TT+, AQ+", "9s 7s 2s"},
      {"44+, AJ+, KQ, KJs", "44+, AJ+, KQ, KJs", "7h 7d 2c"},
      {"TT+, AQ+", "TT+, AQ+", "Ad Kh 2s 7c"},
      {"44+, AJ+, KQ, KJs", "44+, AJ+, KQ, KJs", "9s 7s 2s 5h"},
      {"22+, AT+, 54s+", "22+, AT+, 54s+", "Qc 8d 4h 3s 2c"},
  };
  for (const Spot& spot : spots) {
    const std::vector<Card> board = Cards::from_str(spot.board)->to_vec();
    const std::uint64_t dead = mask_of(board);
    WinLoseDraw baseline;
    for (cpu::Level level : levels_here()) {
      const cpu::LevelCap cap(level);
      const std::vector<Two> heroes = side_of(spot.heroes, dead);
      const std::uint64_t hero_dead = heroes.size() == 1 ? heroes[0].bard().as_u64() : 0;
      const std::vector<Two> villains = side_of(spot.villains, dead | hero_dead);
      const WinLoseDraw got = count_showdowns(heroes, villains, board);
      if (level == cpu::Level::baseline) baseline = got;
      CHECK_TEXT(counts(got), counts(baseline));
      CHECK_EQ(got.total(), showdowns(heroes, villains, board.size()));
      if (heroes.size() <= kMostPairwiseHands && villains.size() <= kMostPairwiseHands)
        CHECK_TEXT(counts(count_pairwise(heroes, villains, board)), counts(baseline));
    }
  }
}

// Known counts, at every level.
void test_known_counts_at_every_level() {
  for (cpu::Level level : levels_here()) {
    const cpu::LevelCap cap(level);
    const RangeEquity river{*Combos::from_str("QQ+"), *Combos::from_str("AKs,AKo"), *Board::from_str("As Kh 2d 7c 3c")};
    CHECK_TEXT(counts(river.combined_odds().value()), counts(WinLoseDraw{18, 54, 0}));
    const RangeEquity aces{*Combos::from_str("AA"), *Combos::from_str("KK"), *Board::from_str("2c 7d 9h Js 4c")};
    CHECK_TEXT(counts(aces.combined_odds().value()), counts(WinLoseDraw{36, 0, 0}));
  }
}

}  // namespace

int main() {
  test_counts_alike_at_every_level();
  test_known_counts_at_every_level();
  return quorbind::testing::finish();
}
