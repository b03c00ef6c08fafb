#include "analysis/equity/engine.hpp"

#include <algorithm>
#include <array>

#include "analysis/fast_eval.hpp"
#include "analysis/gto/twos.hpp"
#include "card/bard.hpp"
#include "card/cards.hpp"
#include "util/internal_failure.hpp"
#include "util/interrupt.hpp"
#include "util/parallel.hpp"

namespace quorbind::equity {

namespace {

constexpr std::size_t kMaxSeats = 10;
constexpr int kRangeAttempts = 64;
constexpr int kCardAttempts = 256;
// Trials per unit of pool work, and units per wave between interrupt checks.
constexpr std::uint64_t kTrialsPerBlock = 1024;
constexpr std::uint64_t kBlocksPerWave = 256;

HandKey key_of(const Two& hand) { return HandKey::of(hand.first()) + HandKey::of(hand.second()); }

HandKey key_of(std::span<const Card> cards) {
  HandKey key;
  for (Card card : cards) key += HandKey::of(card);
  return key;
}

__extension__ using Uint128 = unsigned __int128;

// C(n, k) in 128-bit steps; nothing when a step's quotient leaves 64 bits.
std::optional<std::uint64_t> completions(std::uint64_t n, std::uint64_t k) {
  if (k > n) return 0;
  k = std::min(k, n - k);
  Uint128 acc = 1;
  for (std::uint64_t i = 1; i <= k; ++i) {
    acc = acc * (n - i + 1) / i;
    if (acc > UINT64_MAX) return std::nullopt;
  }
  return static_cast<std::uint64_t>(acc);
}

// Adds the board of these seven-card keys (one per seat) to the tally.
void add_values(Tally& tally, std::span<const HandKey> keys, const FastEvaluator& evaluator) {
  std::array<std::uint16_t, kMaxSeats> values{};
  for (std::size_t i = 0; i < keys.size(); ++i) values[i] = evaluator.value(keys[i]);
  tally.add_valid_board(std::span<const std::uint16_t>(values.data(), keys.size()));
}

// The running sums of a run of boards where every seat holds a valid hand: the additions of
// Tally::add_valid_board, board by board in the same order, in fixed arrays.
struct BoardSums {
  std::array<double, kMaxSeats> equity{};
  std::array<std::uint64_t, kMaxSeats> wins{};
  std::array<std::uint64_t, kMaxSeats> ties{};
  std::uint64_t boards = 0;

  // Adds the board of these seven-card keys, one per seat.
  void add(const std::array<HandKey, kMaxSeats>& keys, std::size_t seats, const FastEvaluator& evaluator) {
    std::array<std::uint16_t, kMaxSeats> values{};
    std::uint16_t best = UINT16_MAX;
    std::size_t winners = 0;
    for (std::size_t s = 0; s < seats; ++s) {
      values[s] = evaluator.value(keys[s]);
      if (values[s] < best) {
        best = values[s];
        winners = 0;
      }
      winners += values[s] == best;
    }
    ++boards;
    if (winners == 1) {
      for (std::size_t s = 0; s < seats; ++s) {
        if (values[s] != best) continue;
        equity[s] += 1.0;
        ++wins[s];
      }
      return;
    }
    const double share = 1.0 / static_cast<double>(winners);
    for (std::size_t s = 0; s < seats; ++s) {
      if (values[s] != best) continue;
      equity[s] += share;
      ++ties[s];
    }
  }

  // The element-wise sums, added as Tally::combine adds them.
  static BoardSums combine(BoardSums a, const BoardSums& b) {
    for (std::size_t s = 0; s < kMaxSeats; ++s) {
      a.equity[s] += b.equity[s];
      a.wins[s] += b.wins[s];
      a.ties[s] += b.ties[s];
    }
    a.boards += b.boards;
    return a;
  }

  Tally into_tally(std::size_t seats) const {
    Tally tally{std::vector<double>(equity.begin(), equity.begin() + static_cast<std::ptrdiff_t>(seats)),
                std::vector<std::uint64_t>(wins.begin(), wins.begin() + static_cast<std::ptrdiff_t>(seats)),
                std::vector<std::uint64_t>(ties.begin(), ties.begin() + static_cast<std::ptrdiff_t>(seats)), boards};
    return tally;
  }
};

// A range hand ready for sampling.
struct LiveHand {
  std::uint64_t mask;
  HandKey key;
};

// One seat as the trials read it.
struct TrialSeat {
  enum class Kind : std::uint8_t { Fixed, Range, Random } kind;
  HandKey fixed;                    // Fixed
  std::span<const LiveHand> hands;  // Range
};

// The read-only inputs of every trial.
struct TrialSetup {
  std::vector<std::vector<LiveHand>> range_hands;
  std::vector<TrialSeat> seats;
  std::vector<std::uint64_t> pool_masks;
  std::vector<HandKey> pool_keys;
  HandKey board;
  std::size_t missing;
  std::uint64_t seed;
};

// Runs trial i into the tally; a trial that runs out of draws leaves it unchanged.
void run_trial(const TrialSetup& setup, std::uint64_t i, Tally& tally, const FastEvaluator& evaluator) {
  Xoshiro256pp rng = Xoshiro256pp::for_trial(setup.seed, i);
  std::uint64_t used = 0;
  std::array<HandKey, kMaxSeats> keys{};
  for (std::size_t s = 0; s < setup.seats.size(); ++s) {
    const TrialSeat& seat = setup.seats[s];
    switch (seat.kind) {
      case TrialSeat::Kind::Fixed:
        keys[s] = seat.fixed;
        break;
      case TrialSeat::Kind::Range: {
        const auto count = static_cast<std::uint32_t>(seat.hands.size());
        int attempt = 0;
        const LiveHand* hand = nullptr;
        for (; attempt < kRangeAttempts; ++attempt) {
          hand = &seat.hands[rng.index_below(count)];
          if ((hand->mask & used) == 0) break;
        }
        if (attempt == kRangeAttempts) return;
        used |= hand->mask;
        keys[s] = hand->key;
        break;
      }
      case TrialSeat::Kind::Random: {
        for (int card = 0; card < 2; ++card) {
          const std::optional<std::size_t> drawn = draw(setup.pool_masks, used, rng);
          if (!drawn) return;
          used |= setup.pool_masks[*drawn];
          keys[s] += setup.pool_keys[*drawn];
        }
        break;
      }
    }
  }
  HandKey board = setup.board;
  for (std::size_t m = 0; m < setup.missing; ++m) {
    const std::optional<std::size_t> drawn = draw(setup.pool_masks, used, rng);
    if (!drawn) return;
    used |= setup.pool_masks[*drawn];
    board += setup.pool_keys[*drawn];
  }
  for (std::size_t s = 0; s < setup.seats.size(); ++s) keys[s] += board;
  add_values(tally, std::span<const HandKey>(keys.data(), setup.seats.size()), evaluator);
}

}  // namespace

std::optional<std::size_t> draw(std::span<const std::uint64_t> pool, std::uint64_t used, Xoshiro256pp& rng) {
  const auto size = static_cast<std::uint32_t>(pool.size());
  for (int attempt = 0; attempt < kCardAttempts; ++attempt) {
    const std::uint32_t position = rng.index_below(size);
    if ((pool[position] & used) == 0) return position;
  }
  return std::nullopt;
}

Tally exact_enumerate(std::span<const Two> hands, std::span<const Card> board, std::span<const Card> pool,
                      std::size_t missing, std::size_t seats) {
  ensure(hands.size() <= kMaxSeats && hands.size() == seats, "exact enumeration takes at most ten hands, one per seat");
  const FastEvaluator& evaluator = FastEvaluator::instance();
  std::vector<HandKey> seat_keys;
  for (const Two& hand : hands) seat_keys.push_back(key_of(hand) + key_of(board));
  std::vector<HandKey> pool_keys;
  for (Card card : pool) pool_keys.push_back(HandKey::of(card));

  if (missing == 0) {
    Tally tally = Tally::zeroed(seats);
    add_values(tally, seat_keys, evaluator);
    return tally;
  }
  // One item per first (lowest) pool position of the completion; the rest are combinations of
  // the positions after it, each level adding its card to every seat's key once. The sums of an
  // item are those of Tally::add_valid_board over its boards in order, and items combine as
  // tallies do, in fixed arrays.
  auto boards_from = [&](std::size_t first) {
    BoardSums sums;
    std::array<HandKey, kMaxSeats> with_first{};
    for (std::size_t s = 0; s < seats; ++s) with_first[s] = seat_keys[s] + pool_keys[first];
    // `above` holds every seat's key with the first `level` cards of the completion.
    auto add_level = [&](auto&& self, std::size_t level, std::size_t from,
                         const std::array<HandKey, kMaxSeats>& above) -> void {
      if (level == missing) {
        sums.add(above, seats, evaluator);
        return;
      }
      std::array<HandKey, kMaxSeats> here{};
      for (std::size_t p = from; p + (missing - level) <= pool.size(); ++p) {
        for (std::size_t s = 0; s < seats; ++s) here[s] = above[s] + pool_keys[p];
        if (level + 1 == missing)
          sums.add(here, seats, evaluator);
        else
          self(self, level + 1, p + 1, here);
      }
    };
    add_level(add_level, 1, first + 1, with_first);
    return sums;
  };
  return parallel::reduce(pool.size(), BoardSums{}, boards_from, BoardSums::combine).into_tally(seats);
}

Tally monte_carlo(std::span<const Resolved> resolved, std::span<const Card> board, std::span<const Card> pool,
                  std::size_t missing, std::size_t seats, std::uint64_t iterations, std::uint64_t seed) {
  ensure(resolved.size() <= kMaxSeats && resolved.size() == seats, "Monte Carlo takes at most ten seats");
  TrialSetup setup{{}, {}, {}, {}, key_of(board), missing, seed};
  for (Card card : pool) {
    setup.pool_masks.push_back(Bard::from(card).bits);
    setup.pool_keys.push_back(HandKey::of(card));
  }
  setup.range_hands.reserve(resolved.size());
  for (const Resolved& seat : resolved) {
    TrialSeat trial_seat{TrialSeat::Kind::Random, HandKey{}, {}};
    if (const Two* hand = std::get_if<Two>(&seat)) {
      trial_seat = TrialSeat{TrialSeat::Kind::Fixed, key_of(*hand), {}};
    } else if (const auto* hands = std::get_if<std::vector<Two>>(&seat)) {
      std::vector<LiveHand>& live = setup.range_hands.emplace_back();
      for (const Two& h : *hands) live.push_back(LiveHand{h.bard().bits, key_of(h)});
      trial_seat = TrialSeat{TrialSeat::Kind::Range, HandKey{}, live};
    }
    setup.seats.push_back(trial_seat);
  }

  const FastEvaluator& evaluator = FastEvaluator::instance();
  auto run_block = [&](std::uint64_t block) {
    Tally tally = Tally::zeroed(seats);
    const std::uint64_t end = std::min(iterations, (block + 1) * kTrialsPerBlock);
    for (std::uint64_t i = block * kTrialsPerBlock; i < end; ++i) run_trial(setup, i, tally, evaluator);
    return tally;
  };
  // Blocks run in waves so that a long run can stop between them.
  const std::uint64_t blocks = iterations / kTrialsPerBlock + (iterations % kTrialsPerBlock != 0);
  Tally total = Tally::zeroed(seats);
  for (std::uint64_t wave = 0; wave < blocks; wave += kBlocksPerWave) {
    interrupt::poll();
    const std::uint64_t count = std::min(kBlocksPerWave, blocks - wave);
    total = Tally::combine(std::move(total), parallel::reduce(
                                                 count, Tally::zeroed(seats),
                                                 [&](std::size_t k) { return run_block(wave + k); }, Tally::combine));
  }
  return total;
}

Result<EquityReport> compute(const EquityRequest& request) {
  if (request.players.size() > kMaxSeats) return QVError::TooManyHands;
  const Cards board_cards = request.board.cards();
  const std::size_t dealt = board_cards.len();
  if (dealt != 0 && dealt != 3 && dealt != 4 && dealt != 5) return QVError::InvalidCardCount;
  const std::size_t missing = 5 - dealt;

  std::uint64_t dead = board_cards.bard().bits;
  std::vector<Two> fixed;
  for (const PlayerSpec& player : request.players) {
    const auto* seat = std::get_if<FixedSeat>(&player);
    if (seat == nullptr) continue;
    // A card the dead-card set cannot take (one already there, or a blank or non-card word that
    // has no place in it) is refused: the trials and boards value real, distinct cards only.
    for (Card card : seat->hand) {
      const std::uint64_t bit = Bard::from(card).bits;
      if (bit == 0 || (dead & bit) != 0) return QVError::DuplicateCard;
      dead |= bit;
    }
    fixed.push_back(seat->hand);
  }
  const Cards pool_cards = Cards::from(Bard{dead}).deck_minus();
  const std::span<const Card> pool = pool_cards.as_span();

  std::vector<Resolved> resolved;
  resolved.reserve(request.players.size());
  for (const PlayerSpec& player : request.players) {
    if (const auto* seat = std::get_if<FixedSeat>(&player)) {
      resolved.emplace_back(seat->hand);
    } else if (const auto* seat = std::get_if<RangeSeat>(&player)) {
      std::vector<Two> live = Twos::from(seat->range).to_vec();
      std::erase_if(live, [dead](const Two& hand) { return (hand.bard().bits & dead) != 0; });
      if (live.empty()) return QVError::InvalidHand;
      resolved.emplace_back(std::move(live));
    } else {
      resolved.emplace_back(RandomSeat{});
    }
  }

  const std::size_t seats = request.players.size();
  const bool all_fixed = fixed.size() == seats;
  const std::optional<std::uint64_t> boards = completions(pool.size(), missing);
  const bool exact = all_fixed && boards && *boards <= request.exact_threshold;
  const Tally tally = exact ? exact_enumerate(fixed, board_cards.as_span(), pool, missing, seats)
                            : monte_carlo(resolved, board_cards.as_span(), pool, missing, seats, request.iterations,
                                          request.seed.value_or(kDefaultSeed));
  if (tally.trials == 0) return QVError::InvalidHand;
  return tally.into_report(exact ? Method::Exact : Method::MonteCarlo);
}

}  // namespace quorbind::equity
