#include "analysis/equity/trials.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <variant>

#include "card/bard.hpp"
#include "util/internal_failure.hpp"

// Lanes pass by value only to and from inline functions here (see lane_rng.hpp).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace quorbind::equity {

namespace {

constexpr int kRangeAttempts = 64;

// Draws a step takes with the lanes in step with each other before it leaves the trials to
// draw_one; below the range limit, so that no lane ever runs out of draws there.
constexpr int kLockstepAttempts = 32;
static_assert(kLockstepAttempts <= kRangeAttempts);

// Rounds of the card lanes, at most one per bit of a word.
constexpr int kCardRounds = 64;

}  // namespace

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
    position_bit[static_cast<std::size_t>(std::countr_zero(Bard::from(pool[p]).bits))] = std::uint64_t{1} << p;
  }
  auto bit_of = [&](Card card) {
    return position_bit[static_cast<std::size_t>(std::countr_zero(Bard::from(card).bits))];
  };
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
      drawn_.push_back(DrawnSeat{s, nullptr});
      steps_.insert(steps_.end(), 2, card_step);
      continue;
    }
    std::vector<std::uint64_t>& bits = range_bits_.emplace_back();
    std::vector<HandKey>& keys = range_keys_.emplace_back();
    for (const Two& hand : *hands) {
      const std::uint64_t first = bit_of(hand[0]), second = bit_of(hand[1]);
      ensure(first != 0 && second != 0 && first != second, "a range seat holds pool cards only");
      bits.push_back(first | second);
      keys.push_back(HandKey::of_mask(hand.bard().bits));
    }
    drawn_.push_back(DrawnSeat{s, keys.data()});
    steps_.push_back(Step{static_cast<std::uint32_t>(hands->size()), bits.data()});
  }
  steps_.insert(steps_.end(), missing, card_step);
  for (std::size_t d = 0; d < steps_.size(); ++d)
    if (steps_[d].hand_bits != nullptr) lockstep_steps_ = d + 1;
  if (missing != 1 && missing != 2) return;
  const FastEvaluator& evaluator = FastEvaluator::instance();
  auto entry = [&](HandKey runout) {
    std::uint32_t best = UINT16_MAX;
    std::uint32_t winners = 0;
    for (std::size_t s = 0; s < seats_; ++s) {
      if (!std::holds_alternative<Two>(resolved[s])) continue;
      const std::uint32_t value = evaluator.value(fixed_[s] + board_ + runout);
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
  runout_fixed_.resize(n * n);
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      runout_fixed_[a * n + b] = runout_fixed_[b * n + a] = entry(pool_keys_[a] + pool_keys_[b]);
}

bool Trials::draw_one(std::uint64_t i, Picks& picks) const {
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
    for (; attempt < kRangeAttempts; ++attempt) {
      picks[d] = rng.index_below(step.n);
      if ((step.hand_bits[picks[d]] & used) == 0) break;
    }
    if (attempt == kRangeAttempts) return false;
    used |= step.hand_bits[picks[d]];
  }
  return true;
}

// Steps 0 .. steps - 1: every lane draws for the same step until all have settled on an index, a
// lane that has settled keeping its generator still; `used` gains the lanes' cards. False when a
// lane needs a second 32-bit value for an index (its later draws are then off its sequence) or
// more than kLockstepAttempts draws for a step. Lanes are updated by selection (mask ? a : b),
// which keeps the masks in mask registers where the processor has them.
template <class Between>
[[gnu::always_inline]] inline bool Trials::draw_lockstep(LaneRng& rng, std::size_t steps, Lanes& used,
                                                         LockstepLanes& lanes, Between& between) const {
  Lanes two_values{};  // lanes whose index needed a second value
  for (std::size_t d = 0; d < steps; ++d) {
    const Step& step = steps_[d];
    const Lanes n = Lanes{} + step.n;
    const std::uint64_t highest_low = (std::uint64_t{1} << 32) - step.n;
    Lanes open = ~Lanes{};
    Lanes pick{};
    for (int attempt = 0;; ++attempt) {
      if (attempt == kLockstepAttempts) return false;
      between();
      const Lanes product = mul_low_halves(rng.next(open) >> 32, n);
      two_values = open != 0 && (product & 0xFFFFFFFFu) > highest_low ? ~Lanes{} : two_values;
      const Lanes index = product >> 32;
      Lanes bits;
      if (step.hand_bits == nullptr) {
        bits = (Lanes{} + 1) << index;
      } else {
        bits = gather(step.hand_bits, index);
      }
      const auto take = open != 0 && (bits & used) == 0;
      used = take ? used | bits : used;
      pick = take ? index : pick;
      open = take ? 0 : open;
      if (!any_lane(open)) break;
    }
    lanes.index[d] = pick;
  }
  return !any_lane(two_values);
}

// `steps` steps that each draw a pool card not in `used`: in each round every lane draws one card
// for its own next step, so that no lane waits on the others and the generators all advance.
// False when an index may have needed a second value or a lane is not done within kCardRounds
// rounds.
template <class Between>
[[gnu::always_inline]] inline bool Trials::draw_cards(LaneRng& rng, std::size_t steps, Lanes used, CardLanes& lanes,
                                                      Between& between) const {
  const std::uint64_t n = pool_bits_.size();
  Lanes left = Lanes{} + steps;  // steps left per lane
  Lanes taken{};
  Lanes highest_low{};  // the highest low half of an index's product
  for (int round = 0;; ++round) {
    if (round == kCardRounds) return false;
    between();
    const Lanes product = mul_low_halves(rng.next() >> 32, Lanes{} + n);
    const Lanes low = product & 0xFFFFFFFFu;
    highest_low = highest_low > low ? highest_low : low;
    const Lanes index = product >> 32;
    lanes.index[static_cast<std::size_t>(round)] = index;
    const Lanes bit = (Lanes{} + 1) << index;
    const auto take = ((bit & used) == 0) & (left != 0);
    used = take ? used | bit : used;
    taken = take ? taken | (std::uint64_t{1} << round) : taken;
    left = take ? left - 1 : left;
    if (!any_lane(left)) break;
  }
  lanes.taken = taken;
  return !any_lane(as_lanes(highest_low > (std::uint64_t{1} << 32) - n));
}

// Draws trials first .. first + 7 into `lanes`, calling between() once per drawing round (a lockstep
// attempt or a card round); false when the lanes cannot draw them.
template <class Between>
bool Trials::draw_lanes(std::uint64_t first, RangeCardLanes& lanes, Between&& between) const {
  LaneRng rng = LaneRng::for_trials(seed_, first);
  Lanes used{};
  lanes.lockstep_steps = lockstep_steps_;
  return draw_lockstep(rng, lockstep_steps_, used, lanes.lockstep, between) &&
         draw_cards(rng, steps_.size() - lockstep_steps_, used, lanes.cards, between);
}

bool Trials::draw_eight(std::uint64_t first, std::array<Picks, kLanes>& picks) const {
  RangeCardLanes lanes;
  if (!draw_lanes(first, lanes, [] {})) return false;
  for (std::size_t l = 0; l < kLanes; ++l) {
    auto next = lanes.next_of(l);
    for (std::size_t d = 0; d < steps_.size(); ++d) picks[l][d] = next();
  }
  return true;
}

// Counts the trial whose steps settled on next(), next(), ... in step order; Seats is seats_ and
// Missing missing_. Inlined into the loop over the lanes, it reads the lane's picks from registers
// and the stack.
template <std::size_t Seats, std::size_t Missing, class Next>
[[gnu::always_inline]] inline void Trials::count_trial(Next next, WinnerCounts& counts,
                                                       const FastEvaluator& evaluator) const {
  std::array<HandKey, Seats> keys;
  std::copy_n(fixed_.begin(), Seats, keys.begin());
  for (const DrawnSeat& seat : drawn_) {
    if (seat.hand_keys != nullptr) {
      keys[seat.seat] = seat.hand_keys[next()];
    } else {
      const std::uint32_t first = next();
      keys[seat.seat] = pool_keys_[first] + pool_keys_[next()];
    }
  }
  HandKey board = board_;
  for (std::size_t m = 0; m < Missing; ++m) board += pool_keys_[next()];
  std::array<std::uint16_t, Seats> values;
  std::uint16_t best = UINT16_MAX;
  for (std::size_t s = 0; s < Seats; ++s) {
    values[s] = evaluator.value(keys[s] + board);
    best = std::min(best, values[s]);
  }
  std::size_t winners = 0;
  for (std::size_t s = 0; s < Seats; ++s) winners |= std::size_t{values[s] == best} << s;
  ++counts[winners];
}

// count_trial for a board that lacks Missing (one or two) cards, Drawn being drawn_.size(): the
// fixed seats' best value and winners come from the run-out's entry of runout_fixed_, and only the
// drawn seats are valued.
template <std::size_t Drawn, std::size_t Missing, class Next>
[[gnu::always_inline]] inline void Trials::count_runout_trial(Next next, WinnerCounts& counts,
                                                              const FastEvaluator& evaluator) const {
  std::array<HandKey, Drawn> keys;  // the drawn seats', in drawn_ order
  for (std::size_t d = 0; d < Drawn; ++d) {
    if (drawn_[d].hand_keys != nullptr) {
      keys[d] = drawn_[d].hand_keys[next()];
    } else {
      const std::uint32_t first = next();
      keys[d] = pool_keys_[first] + pool_keys_[next()];
    }
  }
  HandKey board = board_;
  std::size_t runout = 0;
  for (std::size_t m = 0; m < Missing; ++m) {
    const std::uint32_t position = next();
    board += pool_keys_[position];
    runout = runout * pool_keys_.size() + position;
  }
  std::uint32_t best = runout_fixed_[runout] & 0xFFFFu;
  std::size_t winners = runout_fixed_[runout] >> 16;
  for (std::size_t d = 0; d < Drawn; ++d) {
    const std::uint32_t value = evaluator.value(keys[d] + board);
    const std::size_t bit = std::size_t{1} << drawn_[d].seat;
    // Without branches, as which seat wins is as random as the trial.
    const std::size_t kept = std::size_t{0} - std::size_t{value >= best};
    const std::size_t added = std::size_t{0} - std::size_t{value <= best};
    winners = (winners & kept) | (bit & added);
    best = std::min(best, value);
  }
  ++counts[winners];
}

// Missing is missing_; Seats is seats_, or drawn_.size() where runout_fixed_ serves (one or two
// cards missing).
template <std::size_t Seats, std::size_t Missing>
void Trials::count_seats(const Trials& trials, std::uint64_t begin, std::uint64_t end, WinnerCounts& counts) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  auto count_one = [&](auto next) __attribute__((always_inline)) {
    if constexpr (Missing == 1 || Missing == 2)
      trials.template count_runout_trial<Seats, Missing>(next, counts, evaluator);
    else
      trials.template count_trial<Seats, Missing>(next, counts, evaluator);
  };
  Picks picks;
  auto one_by_one = [&](std::uint64_t from, std::uint64_t to) {
    for (std::uint64_t i = from; i < to; ++i)
      if (trials.draw_one(i, picks)) count_one([&, d = std::size_t{0}]() mutable { return picks[d++]; });
  };
  // A batch's lanes are counted while the next batch draws, one lane per drawing round, so that
  // the processor runs the scalar counts beside the vector draws rather than after them (all of
  // it inlined: a call in the drawing loop would spill its vectors).
  std::array<RangeCardLanes, 2> buffers;
  std::size_t drawing = 0;                // the buffer the next batch draws into
  const RangeCardLanes* ready = nullptr;  // a drawn batch not yet all counted
  std::size_t counted = 0;                // its lanes counted
  auto count_a_lane = [&]() __attribute__((always_inline)) {
    if (ready != nullptr && counted < kLanes) count_one(ready->next_of(counted++));
  };
  auto count_the_rest = [&] {
    if (ready != nullptr)
      while (counted < kLanes) count_one(ready->next_of(counted++));
    ready = nullptr;
  };
  std::uint64_t i = begin;
  for (; i + kLanes <= end; i += kLanes) {
    const bool drawn = trials.draw_lanes(i, buffers[drawing], count_a_lane);
    count_the_rest();
    if (!drawn) {
      one_by_one(i, i + kLanes);
      continue;
    }
    ready = &buffers[drawing];
    counted = 0;
    drawing ^= 1;
  }
  count_the_rest();
  one_by_one(i, end);
}

void Trials::count(std::uint64_t begin, std::uint64_t end, WinnerCounts& counts) const {
  using Count = void (*)(const Trials&, std::uint64_t, std::uint64_t, WinnerCounts&);
  static constexpr auto kBySeats = []<std::size_t... Seats>(std::index_sequence<Seats...>) {
    return std::array<std::array<Count, sizeof...(Seats)>, 4>{{{count_seats<Seats, 0>...},
                                                               {count_seats<Seats, 1>...},
                                                               {count_seats<Seats, 2>...},
                                                               {count_seats<Seats, 5>...}}};
  }
  (std::make_index_sequence<kMaxSeats + 1>());
  if (runout_fixed_.empty())
    kBySeats[missing_ == 5 ? 3 : 0][seats_](*this, begin, end, counts);
  else
    kBySeats[missing_][drawn_.size()](*this, begin, end, counts);
}

}  // namespace quorbind::equity
