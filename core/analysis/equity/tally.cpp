/*
 * Builds the per-seat sums of pot shares, solo wins and ties, then turns them into fractions. A
 * tally starts from zeroed, takes boards one at a time through add_board for ranks that may be
 * invalid or add_valid_board for strength values, merges with others through combine, and
 * into_report divides by the board count.
 */
#include "analysis/equity/tally.hpp"

#include <algorithm>

namespace quorbind::equity {

Tally Tally::zeroed(std::size_t n) {
  return Tally{std::vector<double>(n, 0.0), std::vector<std::uint64_t>(n, 0), std::vector<std::uint64_t>(n, 0), 0};
}

Tally Tally::combine(Tally a, const Tally& b) {
  // Any seats of b beyond a's count are dropped.
  for (std::size_t i = 0; i < a.equity.size(); ++i) {
    a.equity[i] += b.equity[i];
    a.wins[i] += b.wins[i];
    a.ties[i] += b.ties[i];
  }
  a.trials += b.trials;
  return a;
}

void Tally::add_board(std::span<const HandRank> ranks) {
  // The board is counted before the empty and no-winner returns, so such boards still dilute every
  // fraction.
  ++trials;
  if (ranks.empty()) return;
  HandRank best = ranks[0];
  for (const HandRank& next : ranks.subspan(1))
    if (best.is_invalid() || (!next.is_invalid() && next.value <= best.value)) best = next;

  // Ranks beyond the tally's seats are ignored, so the vectors are never overrun.
  const std::size_t seats = std::min(ranks.size(), equity.size());
  std::size_t winners = 0;
  for (std::size_t i = 0; i < seats; ++i) winners += ranks[i] == best;
  if (winners == 0) return;
  const double share = winners == 1 ? 1.0 : 1.0 / static_cast<double>(winners);
  for (std::size_t i = 0; i < seats; ++i) {
    if (!(ranks[i] == best)) continue;
    equity[i] += share;
    ++(winners == 1 ? wins[i] : ties[i]);
  }
}

void Tally::add_valid_board(std::span<const std::uint16_t> values) {
  ++trials;
  if (values.empty()) return;
  std::uint16_t best = values[0];
  std::size_t winners = 0;
  // Example: values 7, 4, 4 give best 4 with winners reset to 0 and then counted up to 2, so seats
  // 1 and 2 each gain 0.5 and a tie.
  for (std::uint16_t value : values) {
    if (value < best) {
      best = value;
      winners = 0;
    }
    winners += value == best;
  }
  const double share = winners == 1 ? 1.0 : 1.0 / static_cast<double>(winners);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != best) continue;
    equity[i] += share;
    ++(winners == 1 ? wins[i] : ties[i]);
  }
}

EquityReport Tally::into_report(Method method) const {
  // Dividing by one when no board was added leaves every fraction 0 rather than NaN.
  const double t = static_cast<double>(trials == 0 ? 1 : trials);
  EquityReport report{{}, trials, method};
  report.players.reserve(equity.size());
  for (std::size_t i = 0; i < equity.size(); ++i)
    report.players.push_back(PlayerEquity{static_cast<double>(wins[i]) / t, static_cast<double>(ties[i]) / t,
                                          equity[i] / t, wins[i], ties[i]});
  return report;
}

Tally tally_from_ranks(std::span<const HandRank> ranks, std::size_t n) {
  Tally tally = Tally::zeroed(n);
  tally.add_board(ranks);
  return tally;
}

}  // namespace quorbind::equity
