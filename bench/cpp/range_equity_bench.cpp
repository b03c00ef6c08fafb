// Range against range on a flop, a turn and a river board: the per-run-out count of
// RangeEquity against the pairwise definition (each pair of hands evaluated on its own with the
// street evaluations), in one run. The pairwise side is timed on a sample of hero hands and given
// per counted outcome (one pair on one run-out), which is what both sides count.
//
// Both sides use the worker pool; run the program on one CPU so that each has one worker.
//
//   cmake -S . -B build-bench -G Ninja -DQUORBIND_BENCH=ON && cmake --build build-bench
//   taskset -c 7 build-bench/bench/cpp/range_equity_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "analysis/gto/range_equity.hpp"
#include "arrays/hand_ranker.hpp"
#include "play/stages/flop_eval.hpp"
#include "play/stages/turn_eval.hpp"
#include "util/parallel.hpp"

namespace {

using namespace quorbind;
using Clock = std::chrono::steady_clock;

template <class F>
double best_seconds(F&& f, int repeats) {
  double best = 1e30;
  for (int i = 0; i < repeats; ++i) {
    const auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

Twos unblocked(Twos hands, const Board& board) {
  for (Card card : board.to_vec()) hands = hands.filter_on_not_card(card);
  return hands;
}

// The pairwise definition over the first `sample` hero hands.
WinLoseDraw pairwise(const std::vector<Two>& heroes, std::size_t sample, const Combos& villain, const Board& board) {
  WinLoseDraw sum;
  for (std::size_t h = 0; h < std::min(sample, heroes.size()); ++h) {
    const Two& hero = heroes[h];
    const Twos villains =
        unblocked(villain.explode(), board).filter_on_not_card(hero.first()).filter_on_not_card(hero.second());
    for (const Two& v : villains.to_vec()) {
      const Game game{HoleCards({hero, v}), board};
      if (board.river.is_dealt()) {
        auto value = [&](const Two& hand) {
          return hand_rank_and_hand(Seven{{hand.first(), hand.second(), board.flop[0], board.flop[1], board.flop[2],
                                           board.turn, board.river}})
              .hand_rank.value;
        };
        const auto a = value(hero), b = value(v);
        sum += a < b ? WinLoseDraw{1, 0, 0} : a > b ? WinLoseDraw{0, 1, 0} : WinLoseDraw{0, 0, 1};
      } else if (board.turn.is_dealt()) {
        const TurnEval turn = *TurnEval::try_from(game);
        sum += WinLoseDraw{turn.results.tally(0).first, turn.results.tally(1).first, turn.results.tally(0).second};
      } else {
        sum += FlopEval::make(board.flop, game.hands).to_win_lose_draw();
      }
    }
  }
  return sum;
}

}  // namespace

int main() {
  constexpr std::string_view kFull = "22+, A2+, K2+, Q2+, J2+, T2+, 92+, 82+, 72+, 62+, 52+, 42+, 32";
  const std::vector<std::pair<const char*, std::string_view>> ranges{
      {"PERCENT_2_5", Combos::PERCENT_2_5},
      {"PERCENT_10", Combos::PERCENT_10},
      {"PERCENT_33", Combos::PERCENT_33},
      {"full", kFull},
  };
  const std::vector<const char*> boards{"As Kh 2d", "As Kh 2d 7c", "As Kh 2d 7c 3c"};
  std::printf("%zu workers\n", parallel::worker_count());
  std::printf("%-12s %-16s %12s %14s %12s %12s %9s\n", "range", "board", "outcomes", "RangeEquity ms", "ns/outcome",
              "pairwise ns", "speed-up");
  for (const char* board_text : boards) {
    const Board board = *Board::from_str(board_text);
    for (const auto& [name, text] : ranges) {
      const Combos range = *Combos::from_str(text);
      const RangeEquity equity{range, range, board};
      WinLoseDraw odds;
      const double fast = best_seconds([&] { odds = *equity.combined_odds(); }, 5);
      const std::vector<Two> heroes = unblocked(range.explode(), board).to_vec();
      const std::size_t sample = board.river.is_dealt() ? heroes.size() : 2;
      WinLoseDraw sampled;
      const double slow = best_seconds([&] { sampled = pairwise(heroes, sample, range, board); }, 2);
      const double fast_ns = fast * 1e9 / static_cast<double>(odds.total());
      const double slow_ns = slow * 1e9 / static_cast<double>(sampled.total());
      std::printf("%-12s %-16s %12llu %14.3f %12.3f %12.2f %8.0fx\n", name, board_text,
                  static_cast<unsigned long long>(odds.total()), fast * 1e3, fast_ns, slow_ns, slow_ns / fast_ns);
    }
  }
}
