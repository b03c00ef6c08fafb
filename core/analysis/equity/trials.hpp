#pragma once
// The Monte Carlo trials of the equity engine. Trial i draws from the generator of (seed XOR i),
// in seat order, one list position for each range seat (up to 64 positions, until a hand free of
// the trial's cards comes up) and two pool cards for each random seat, then the board's missing
// cards (up to 256 positions a card): a run of steps, each settling on one index. A trial that
// runs out of draws counts for nothing. Trials are drawn eight at a time in vector lanes where
// all eight can be, and one at a time otherwise, with the same picks either way; a batch of eight
// is counted while the next one draws. With one or two board cards to draw, the known hands are
// valued once per run-out before any trial, and a trial values only the hands it drew.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/equity/engine.hpp"
#include "analysis/equity/lane_rng.hpp"
#include "analysis/fast_eval.hpp"
#include "card/card.hpp"

namespace quorbind::equity {

inline constexpr std::size_t kMaxSteps = 2 * kMaxSeats + 5;

// The indexes a trial's steps settled on, in step order: a list position for a range seat, a
// pool position for a card.
using Picks = std::array<std::uint32_t, kMaxSteps>;

// Trials counted by the set of seats that won them (bit s for seat s).
using WinnerCounts = std::array<std::uint32_t, std::size_t{1} << kMaxSeats>;

class Trials {
 public:
  // The trials of these seats (at most ten) on the board's cards, drawing from the pool (at most
  // 52 cards). Range hands hold pool cards only.
  Trials(std::span<const Resolved> resolved, std::span<const Card> board, std::span<const Card> pool,
         std::size_t missing, std::uint64_t seed);
  Trials(const Trials&) = delete;
  Trials& operator=(const Trials&) = delete;

  // Adds trials begin .. end - 1 to the counts of their winners.
  void count(std::uint64_t begin, std::uint64_t end, WinnerCounts& counts) const;

  // The picks of trial i, drawn one at a time; false when it runs out of draws.
  bool draw_one(std::uint64_t i, Picks& picks) const;
  // The picks of trials first .. first + 7 drawn side by side; false when these trials are left
  // to draw_one.
  bool draw_eight(std::uint64_t first, std::array<Picks, kLanes>& picks) const;

 private:
  // One drawing step: a pool card, or a hand of a range's list.
  struct Step {
    std::uint32_t n;                 // pool size, or list length
    const std::uint64_t* hand_bits;  // per list position its cards' pool positions; null for a card
  };
  // A seat that draws its hand.
  struct DrawnSeat {
    std::size_t seat;
    const HandKey* hand_keys;  // per list position the hand's key; null for a random seat
  };
  struct LockstepLanes;
  struct CardLanes;
  struct RangeCardLanes;

  using CountFn = void (*)(const Trials&, std::uint64_t, std::uint64_t, WinnerCounts&);
  // count_seats of a level by seat count, for 0, 1, 2 and 5 missing board cards.
  using CountTable = std::array<std::array<CountFn, kMaxSeats + 1>, 4>;
  template <class Level>
  static const CountTable& count_table();
  template <class Level, std::size_t Seats, std::size_t Missing>
  static void count_seats(const Trials& trials, std::uint64_t begin, std::uint64_t end, WinnerCounts& counts);
  template <class Level, std::size_t Seats, std::size_t Missing, class Next>
  void count_trial(Next next, WinnerCounts& counts, const FastEvaluator& evaluator) const;
  template <class Level, std::size_t Drawn, std::size_t Missing, class Next>
  void count_runout_trial(Next next, WinnerCounts& counts, const FastEvaluator& evaluator) const;
  template <class Level, class Between>
  bool draw_lanes(std::uint64_t first, RangeCardLanes& lanes, Between&& between) const;
  template <class Level, class Between>
  bool draw_lockstep(LaneRng& rng, std::size_t steps, Lanes& used, LockstepLanes& lanes, Between& between) const;
  template <class Level, class Between>
  bool draw_cards(LaneRng& rng, std::size_t steps, Lanes used, CardLanes& lanes, Between& between) const;

  std::vector<std::uint64_t> pool_bits_;  // bit p at position p
  std::vector<HandKey> pool_keys_;
  std::vector<std::vector<std::uint64_t>> range_bits_;
  std::vector<std::vector<HandKey>> range_keys_;
  std::vector<Step> steps_;
  std::vector<DrawnSeat> drawn_;            // in seat order
  std::array<HandKey, kMaxSeats> fixed_{};  // a fixed seat's key, empty for the others
  // With one or two board cards to draw: per run-out (its pool position, or first * pool size +
  // second), the fixed seats' best value with it (UINT16_MAX without fixed seats) and their
  // winners among them shifted by 16.
  std::vector<std::uint32_t> runout_fixed_;
  HandKey board_;
  std::size_t seats_;
  std::size_t missing_;
  std::size_t lockstep_steps_ = 0;  // the steps up to the last range seat's, drawn in lockstep
  std::uint64_t seed_;
};

}  // namespace quorbind::equity
