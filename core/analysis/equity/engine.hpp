#pragma once
// The equity engine: for two to ten seats and a board of zero, three, four or five cards, how
// often each seat wins alone, how often it shares the pot, and its average share of the pot.
// It enumerates every completion of the board when every seat holds a known hand and there are
// at most exact_threshold completions, and otherwise runs seeded Monte Carlo trials: trial i
// draws from the generator seeded with (seed XOR i), so counts and equity sums are the same
// whatever the number of workers. Work runs on the worker pool; the engine keeps no state between
// calls.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "analysis/equity/result.hpp"
#include "analysis/equity/seeded_rng.hpp"
#include "analysis/equity/spec.hpp"
#include "analysis/equity/tally.hpp"
#include "arrays/two.hpp"
#include "card/card.hpp"
#include "result.hpp"

namespace quorbind::equity {

// The most seats a request holds.
inline constexpr std::size_t kMaxSeats = 10;

// A seat after resolution: a known hand, the live hands of a range (non-empty, highest hand
// first), or a random hand.
using Resolved = std::variant<Two, std::vector<Two>, RandomSeat>;

// Errors in this order: more than ten seats TooManyHands; a board of other than 0, 3, 4 or 5
// distinct dealt cards InvalidCardCount; a card on the board and in a known hand, in two known
// hands or twice in one, or a known hand with a blank card, DuplicateCard; a range without a hand free of dead cards,
// then no board enumerated or no successful trial, InvalidHand.
Result<EquityReport> compute(const EquityRequest& request);

// The tally over every completion of the board by `missing` cards of the pool, each seat's hand
// (in seat order) valued with the board's cards followed by the completion's. `seats` is the
// number of hands, at most ten (more is an internal failure), as in monte_carlo.
Tally exact_enumerate(std::span<const Two> hands, std::span<const Card> board, std::span<const Card> pool,
                      std::size_t missing, std::size_t seats);

// The tally of the successful trials among 0 .. iterations - 1. A range seat draws list positions
// until a hand free of the trial's drawn cards comes up (at most 64 draws), a random seat draws
// two cards, then the board draws its missing cards; a trial that runs out of draws adds nothing.
// A range hand with a card outside the pool is an internal failure. The equity sums add 1/k for each
// trial won among k seats as exact counts, divided once.
Tally monte_carlo(std::span<const Resolved> resolved, std::span<const Card> board, std::span<const Card> pool,
                  std::size_t missing, std::size_t seats, std::uint64_t iterations, std::uint64_t seed);

// The position of one pool card (the pool given as single-card masks) not in `used`: a uniform
// position per try, at most 256 tries; nothing when all of them hit used cards. The pool is not
// empty.
std::optional<std::size_t> draw(std::span<const std::uint64_t> pool, std::uint64_t used, Xoshiro256pp& rng);

}  // namespace quorbind::equity
