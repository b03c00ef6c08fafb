#include "analysis/equity/engine.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "analysis/equity/trials.hpp"
#include "analysis/fast_eval.hpp"
#include "analysis/gto/twos.hpp"
#include "card/bard.hpp"
#include "card/cards.hpp"
#include "util/bit_count.hpp"
#include "util/internal_failure.hpp"
#include "util/parallel.hpp"

namespace quorbind::equity {

namespace {

constexpr int kCardAttempts = 256;
// Trials per item of pool work.
constexpr std::uint64_t kTrialsPerBlock = 1024;
// Hands valued (boards or trials times seats) below which a call runs on the calling thread
// alone: a few hundred microseconds of work at most, less than the pool's sleeping workers take to
// wake and join in.
constexpr std::uint64_t kHandsWorthThePool = 32768;

// The fewest of `items` items worth handing to a worker when they value `seats` hands on each of
// `boards` boards or trials: all of them, which keeps the call on the calling thread, when the
// hands are too few.
std::size_t min_chunk_for(std::size_t items, std::uint64_t boards, std::size_t seats) {
  return boards < kHandsWorthThePool && boards * seats < kHandsWorthThePool ? items : 1;
}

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

// Per seat the trials it won among k winners (k = 1 .. Seats): counts where Tally sums doubles, so
// that the sums are exact and the same however the trials are shared out. Sized by the seats, as
// every block of trials makes one and the calling thread adds up one per chunk.
template <std::size_t Seats>
struct ShareCounts {
  std::array<std::array<std::uint64_t, Seats>, Seats> won{};  // [seat][k - 1]
  std::uint64_t trials = 0;

  void add(const WinnerCounts& counts) {
    trials += counts[0];  // trials without seats
    for (std::size_t winners = 1; winners < (std::size_t{1} << Seats); ++winners) {
      const std::uint32_t count = counts[winners];
      if (count == 0) continue;
      trials += count;
      const int k = bit_count(winners);
      for (std::size_t s = 0; s < Seats; ++s)
        if ((winners >> s) & 1) won[s][k - 1] += count;
    }
  }

  static ShareCounts combine(ShareCounts a, const ShareCounts& b) {
    for (std::size_t s = 0; s < Seats; ++s)
      for (std::size_t k = 0; k < Seats; ++k) a.won[s][k] += b.won[s][k];
    a.trials += b.trials;
    return a;
  }

  // Wins are the trials won alone, ties the others; the equity sum adds 1/k for each trial won
  // among k winners.
  Tally into_tally() const {
    Tally tally = Tally::zeroed(Seats);
    for (std::size_t s = 0; s < Seats; ++s) {
      tally.wins[s] = won[s][0];
      for (std::size_t k = 1; k < Seats; ++k) {
        tally.ties[s] += won[s][k];
        tally.equity[s] += static_cast<double>(won[s][k]) / static_cast<double>(k + 1);
      }
      tally.equity[s] += static_cast<double>(won[s][0]);
    }
    tally.trials = trials;
    return tally;
  }
};

// The tally of trials 0 .. iterations - 1 of Seats seats, in blocks of kTrialsPerBlock.
template <std::size_t Seats>
Tally count_trials(const Trials& trials, std::uint64_t iterations) {
  auto run_block = [&](std::uint64_t block) {
    WinnerCounts counts;
    std::fill_n(counts.begin(), std::size_t{1} << Seats, 0);
    trials.count(block * kTrialsPerBlock, std::min(iterations, (block + 1) * kTrialsPerBlock), counts);
    ShareCounts<Seats> sums;
    sums.add(counts);
    return sums;
  };
  const std::uint64_t blocks = iterations / kTrialsPerBlock + (iterations % kTrialsPerBlock != 0);
  return parallel::reduce(blocks, ShareCounts<Seats>{}, run_block, ShareCounts<Seats>::combine,
                          min_chunk_for(blocks, iterations, Seats))
      .into_tally();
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
  const std::uint64_t boards = completions(pool.size(), missing).value_or(UINT64_MAX);
  return parallel::reduce(pool.size(), BoardSums{}, boards_from, BoardSums::combine,
                          min_chunk_for(pool.size(), boards, seats))
      .into_tally(seats);
}

Tally monte_carlo(std::span<const Resolved> resolved, std::span<const Card> board, std::span<const Card> pool,
                  std::size_t missing, std::size_t seats, std::uint64_t iterations, std::uint64_t seed) {
  ensure(resolved.size() <= kMaxSeats && resolved.size() == seats, "Monte Carlo takes at most ten seats");
  const Trials trials(resolved, board, pool, missing, seed);
  using Count = Tally (*)(const Trials&, std::uint64_t);
  static constexpr auto kBySeats = []<std::size_t... Seats>(std::index_sequence<Seats...>) {
    return std::array<Count, sizeof...(Seats)>{count_trials<Seats>...};
  }
  (std::make_index_sequence<kMaxSeats + 1>());
  return kBySeats[seats](trials, iterations);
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
