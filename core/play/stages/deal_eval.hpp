#pragma once
// DealEval: preflop equity of a table of known hands with nothing dealt. Two hands are answered
// from the heads-up preflop table (exact counts over all 1,712,304 boards), three to ten by the
// equity engine's seeded Monte Carlo run of 100,000 deals.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/equity/result.hpp"
#include "arrays/two.hpp"
#include "play/hole_cards.hpp"
#include "result.hpp"

namespace quorbind {

struct DealEval {
  // The boards behind every heads-up table entry: C(48, 5).
  static constexpr std::uint64_t HEADSUP_PREFLOP_COMBO_COUNT = 1'712'304;

  std::vector<Two> hands;  // seat order
  equity::EquityReport report;

  // Errors: fewer than two hands NotEnoughHands; two hands missing from the heads-up table (a
  // shared card, the same hand twice, or a table that failed to decode) SqlError; the equity
  // engine's errors for three or more hands (TooManyHands, DuplicateCard, InvalidHand).
  static Result<DealEval> from_hands(const HoleCards& hands);

  // "Method: {name} ({trials} samples)", then per seat
  // "Player #{seat}: {hand}  win {:.2}% / tie {:.2}% / equity {:.2}%", joined by newlines.
  std::string to_string() const;
};

}  // namespace quorbind
