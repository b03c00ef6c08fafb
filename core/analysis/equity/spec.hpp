#pragma once
// EquityRequest: what the equity engine is asked. Two to ten seats, each a known hand, a hand
// drawn from a range, or a random hand, and a board of zero, three, four or five dealt cards.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "analysis/gto/combos.hpp"
#include "arrays/two.hpp"
#include "play/board.hpp"

namespace quorbind::equity {

// A known hand, higher card first; compute refuses one with a blank card or a card twice.
struct FixedSeat {
  Two hand;
};
// A hand drawn in every trial from the range's live hands (those holding no dead card).
struct RangeSeat {
  Combos range;
};
// Two cards drawn in every trial.
struct RandomSeat {};

using PlayerSpec = std::variant<FixedSeat, RangeSeat, RandomSeat>;

inline constexpr std::uint64_t kDefaultIterations = 100'000;
inline constexpr std::uint64_t kDefaultExactThreshold = 100'000;
inline constexpr std::uint64_t kDefaultSeed = 0xDEA15EED;

struct EquityRequest {
  std::vector<PlayerSpec> players;  // seat order
  Board board;                      // blank cards are not dealt
  std::uint64_t iterations = kDefaultIterations;
  // The most board completions still enumerated exactly.
  std::uint64_t exact_threshold = kDefaultExactThreshold;
  // Monte Carlo seed; a request without one uses kDefaultSeed.
  std::optional<std::uint64_t> seed = kDefaultSeed;
};

}  // namespace quorbind::equity
