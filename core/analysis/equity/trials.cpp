/*
 * Builds a trial plan from the seats, board and pool, draws the picks of one trial or of eight
 * side by side, and counts trials by their winners. The constructor turns each seat into steps. A
 * range seat takes one list step, a random seat takes two card steps, and each missing board card
 * takes one card step; fixed seats take none. Pool cards are renumbered so that pool position p is
 * bit p of a 64-bit used mask, which each draw tests for overlap. With one or two missing cards,
 * the fixed seats are valued against every run-out before any trial.
 */
#include "analysis/equity/trials.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <variant>

#include "analysis/equity/trials_lanes.hpp"
#include "card/bard.hpp"
#include "util/cpu_level.hpp"
#include "util/internal_failure.hpp"

namespace quorbind::equity {

Trials::Trials(std::span<const Resolved> resolved, std::span<const Card> board, std::span<const Card> pool,
               std::size_t missing, std::uint64_t seed)
    : seats_(resolved.size()), missing_(missing), seed_(seed) {
  ensure(resolved.size() <= kMaxSeats, "Monte Carlo takes at most ten seats");
  ensure(pool.size() <= 52, "the pool holds distinct cards");
  ensure(missing <= 2 || missing == 5, "the board lacks no card, one, two or all five");
  for (Card card : board) board_ += HandKey::of(card);
  std::array<std::uint64_t, 64> position_bit{};  // by card mask bit; 0 for a card outside the pool
  for (std::size_t p = 0; p < pool.size(); ++p) {
    pool_bits_.push_back(std::uint64_t{1} << p);
    pool_keys_.push_back(HandKey::of(pool[p]));
    // Maps a card's mask bit to its pool bit, so a range hand's cards become used-mask bits.
    position_bit[static_cast<std::size_t>(std::countr_zero(Bard::from(pool[p]).bits))] = std::uint64_t{1} << p;
  }
  auto bit_of = [&](Card card) {
    return position_bit[static_cast<std::size_t>(std::countr_zero(Bard::from(card).bits))];
  };
  // A card step draws among all pool positions; a null hand_bits marks it as a card.
  const Step card_step{static_cast<std::uint32_t>(pool.size()), nullptr};
  range_bits_.reserve(seats_);
  range_keys_.reserve(seats_);
  for (std::size_t s = 0; s < seats_; ++s) {
    if (const Two* hand = std::get_if<Two>(&resolved[s])) {
      fixed_[s] = HandKey::of_mask(hand->bard().bits);
      continue;
    }
    const auto* hands = std::get_if<std::vector<Two>>(&resolved[s]);
    if (hands == nullptr) {
      // Neither a fixed hand nor a list, so the seat draws two pool cards.
      drawn_.push_back(DrawnSeat{s, nullptr});
      steps_.insert(steps_.end(), 2, card_step);
      continue;
    }
    std::vector<std::uint64_t>& bits = range_bits_.emplace_back();
    std::vector<HandKey>& keys = range_keys_.emplace_back();
    for (const Two& hand : *hands) {
      const std::uint64_t first = bit_of(hand[0]), second = bit_of(hand[1]);
      // Both cards must be in the pool and differ, so each list hand marks exactly two used bits.
      ensure(first != 0 && second != 0 && first != second, "a range seat holds pool cards only");
      bits.push_back(first | second);
      keys.push_back(HandKey::of_mask(hand.bard().bits));
    }
    // The stored data pointers stay valid: the outer vectors were reserved for every seat, and no
    // inner vector grows after this loop.
    drawn_.push_back(DrawnSeat{s, keys.data()});
    steps_.push_back(Step{static_cast<std::uint32_t>(hands->size()), bits.data()});
  }
  steps_.insert(steps_.end(), missing, card_step);
  // Ends just after the last range step. For example, the steps range, card, card give 1, and no
  // range seat gives 0.
  for (std::size_t d = 0; d < steps_.size(); ++d)
    if (steps_[d].hand_bits != nullptr) lockstep_steps_ = d + 1;
  // Only one or two missing cards get a run-out table.
  if (missing != 1 && missing != 2) return;
  const FastEvaluator& evaluator = FastEvaluator::instance();
  auto entry = [&](HandKey runout) {
    std::uint32_t best = UINT16_MAX;
    std::uint32_t winners = 0;
    for (std::size_t s = 0; s < seats_; ++s) {
      if (!std::holds_alternative<Two>(resolved[s])) continue;
      const std::uint32_t value = evaluator.value(fixed_[s] + board_ + runout);
      // A lower value is stronger, so a strictly lower value clears the winners and a tie adds the
      // seat. For example, seat values 300, 500 and 300 give 300 | 0b101 << 16.
      winners = value < best ? 0 : winners;
      winners |= value <= best ? std::uint32_t{1} << s : 0;
      best = std::min(best, value);
    }
    return best | winners << 16;
  };
  const std::size_t n = pool_keys_.size();
  if (missing == 1) {
    for (const HandKey river : pool_keys_) runout_fixed_.push_back(entry(river));
    return;
  }
  // The table is filled both ways so either draw order finds the run-out. The diagonal stays 0, as
  // two drawn cards always differ.
  runout_fixed_.resize(n * n);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      runout_fixed_[a * n + b] = runout_fixed_[b * n + a] = entry(pool_keys_[a] + pool_keys_[b]);
}

bool Trials::draw_one(std::uint64_t i, Picks& picks) const {
  // Each trial gets its own generator from seed and i, so its picks do not depend on batching or
  // on the trials before it.
  Xoshiro256pp rng = Xoshiro256pp::for_trial(seed_, i);
  std::uint64_t used = 0;
  for (std::size_t d = 0; d < steps_.size(); ++d) {
    const Step& step = steps_[d];
    if (step.hand_bits == nullptr) {
      const std::optional<std::size_t> drawn = draw(pool_bits_, used, rng);
      if (!drawn) return false;
      used |= pool_bits_[*drawn];
      picks[d] = static_cast<std::uint32_t>(*drawn);
      continue;
    }
    int attempt = 0;
    // Retries list positions until a hand avoids the used cards; after kRangeAttempts misses, the
    // trial counts for nothing.
    for (; attempt < kRangeAttempts; ++attempt) {
      picks[d] = rng.index_below(step.n);
      if ((step.hand_bits[picks[d]] & used) == 0) break;
    }
    if (attempt == kRangeAttempts) return false;
    used |= step.hand_bits[picks[d]];
  }
  return true;
}

}  // namespace quorbind::equity

#include "analysis/equity/trials_kernel.inc"

namespace quorbind::equity {

// Declared extern so this file does not instantiate them; trials_avx512.cpp instantiates the
// AVX-512 table.
extern template const Trials::CountTable& Trials::count_table<cpu::Avx2>();
extern template const Trials::CountTable& Trials::count_table<cpu::Avx512>();

bool Trials::draw_eight(std::uint64_t first, std::array<Picks, kLanes>& picks) const {
  RangeCardLanes lanes;
  // Draws at the baseline level with nothing run between steps.
  if (!draw_lanes<cpu::Baseline>(first, lanes, [] {})) return false;
  for (std::size_t l = 0; l < kLanes; ++l) {
    auto next = lanes.next_of(l);
    // Reads the lockstep picks, then the lane's own card rounds, in step order.
    for (std::size_t d = 0; d < steps_.size(); ++d) picks[l][d] = next();
  }
  return true;
}

void Trials::count(std::uint64_t begin, std::uint64_t end, WinnerCounts& counts) const {
  const CountTable& table =
      cpu::dispatch([](auto level) -> const CountTable& { return count_table<decltype(level)>(); });
  // Without a run-out table, row 0 (no missing card) or row 3 (five missing) is indexed by seat
  // count. With a table, row missing_ is indexed by drawn seats, as the fixed seats' results come
  // from runout_fixed_.
  if (runout_fixed_.empty())
    table[missing_ == 5 ? 3 : 0][seats_](*this, begin, end, counts);
  else
    table[missing_][drawn_.size()](*this, begin, end, counts);
}

}  // namespace quorbind::equity
