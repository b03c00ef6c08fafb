#pragma once
// The lanes of eight Monte Carlo trials drawn side by side, shared by the drawing and counting
// code of every processor level (trials_kernel.inc), with all that code includes: a file that
// compiles it for a level includes this before the level's region opens.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "analysis/equity/trials.hpp"
#include "util/cpu_level.hpp"

namespace quorbind::equity {

inline constexpr int kRangeAttempts = 64;

// Draws a step takes with the lanes in step with each other before it leaves the trials to
// draw_one; below the range limit, so that no lane ever runs out of draws there.
inline constexpr int kLockstepAttempts = 32;
static_assert(kLockstepAttempts <= kRangeAttempts);

// Rounds of the card lanes, at most one per bit of a word.
inline constexpr int kCardRounds = 64;

// Lanes drawing in lockstep: each step's index per lane.
struct Trials::LockstepLanes {
  std::array<Lanes, kMaxSteps> index;
};

// Lanes drawing cards each at its own pace: each round's index per lane, and per lane the rounds
// whose card it took.
struct Trials::CardLanes {
  std::array<Lanes, kCardRounds> index;
  Lanes taken;  // bit r when the lane took round r's card

  // Lane l's picks in step order, one per call (always inlined, as it runs in the drawing loop).
  struct Next {
    const CardLanes* lanes;
    std::size_t l;
    std::uint64_t rounds;  // the rounds still to read

    [[gnu::always_inline]] std::uint32_t operator()() {
      const auto round = static_cast<std::size_t>(std::countr_zero(rounds));
      rounds &= rounds - 1;
      return static_cast<std::uint32_t>(lanes->index[round][l]);
    }
  };

  Next next_of(std::size_t l) const { return Next{this, l, taken[l]}; }
};

// Lanes that drew their steps up to the last range seat's in lockstep (none without range seats)
// and the cards after it each at its own pace.
struct Trials::RangeCardLanes {
  LockstepLanes lockstep;
  CardLanes cards;
  std::size_t lockstep_steps;

  // Lane l's picks in step order, one per call.
  struct Next {
    const RangeCardLanes* lanes;
    std::size_t l;
    std::size_t d;  // the steps read
    CardLanes::Next next_card;

    [[gnu::always_inline]] std::uint32_t operator()() {
      if (d < lanes->lockstep_steps) return static_cast<std::uint32_t>(lanes->lockstep.index[d++][l]);
      return next_card();
    }
  };

  Next next_of(std::size_t l) const { return Next{this, l, 0, cards.next_of(l)}; }
};

}  // namespace quorbind::equity
