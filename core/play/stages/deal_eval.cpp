/*
 * Computes preflop equity for a table of hole cards. Two seats are looked up in the heads-up cache
 * under their sorted pair, while more seats go to the equity engine with each hand as a fixed
 * seat. Either path yields an EquityReport, which is stored alongside the hands in seat order and
 * printed by to_string as percentages.
 */
#include "play/stages/deal_eval.hpp"

#include <cstdio>

#include "analysis/equity/engine.hpp"
#include "analysis/store/embedded/hup_cache.hpp"
#include "arrays/matchups/sorted_heads_up.hpp"

namespace quorbind {

namespace {

// Equity counts a tie as half a win: 30 wins and 10 ties out of 100 give win 0.30, tie 0.10 and
// equity 0.35.
equity::PlayerEquity seat_of(std::uint64_t wins, std::uint64_t ties, std::uint64_t total) {
  // A zero total is divided as 1, so every fraction comes out 0.
  const double t = static_cast<double>(total == 0 ? 1 : total);
  const double w = static_cast<double>(wins), d = static_cast<double>(ties);
  return equity::PlayerEquity{w / t, d / t, (d / 2 + w) / t, wins, ties};
}

Result<equity::EquityReport> heads_up(const Two& first, const Two& second) {
  const SortedHeadsUp sorted = SortedHeadsUp::from(first, second);
  const std::optional<WinLoseDraw> odds =
      hup_cache::lookup_odds(SortedHeadsUp::lower_as_bard(sorted.higher), SortedHeadsUp::lower_as_bard(sorted.lower));
  // A matchup missing from the cache is reported as SqlError.
  if (!odds) return QVError::SqlError;
  const std::uint64_t total = odds->total();
  // The cached counts are from the higher hand's side, so its losses become the lower hand's wins,
  // and draws count as ties for both.
  equity::PlayerEquity higher = seat_of(odds->wins, odds->draws, total);
  equity::PlayerEquity lower = seat_of(odds->losses, odds->draws, total);
  // Seat 0 is the first hand given, whichever is greater.
  const bool first_is_higher = !(first < second);
  // When first < second, the first hand is the lower one, so the two seats are swapped back into
  // input order.
  if (!first_is_higher) std::swap(higher, lower);
  return equity::EquityReport{{higher, lower}, total, equity::Method::Hup};
}

}  // namespace

Result<DealEval> DealEval::from_hands(const HoleCards& hole_cards) {
  const std::vector<Two>& hands = hole_cards.hands();
  if (hands.size() < 2) return QVError::NotEnoughHands;
  if (hands.size() == 2) {
    Result<equity::EquityReport> report = heads_up(hands[0], hands[1]);
    if (!report) return report.error();
    return DealEval{hands, std::move(report).value()};
  }
  equity::EquityRequest request;
  for (const Two& hand : hands) request.players.emplace_back(equity::FixedSeat{hand});
  Result<equity::EquityReport> report = equity::compute(request);
  if (!report) return report.error();
  return DealEval{hands, std::move(report).value()};
}

std::string DealEval::to_string() const {
  std::string out = "Method: ";
  out += equity::method_name(report.method);
  out += " (" + std::to_string(report.trials) + " samples)";
  // The loop stops at whichever is shorter, the report's players or the hands.
  for (std::size_t seat = 0; seat < report.players.size() && seat < hands.size(); ++seat) {
    const equity::PlayerEquity& p = report.players[seat];
    out += "\nPlayer #" + std::to_string(seat) + ": ";
    hands[seat].append_to(out);
    char buf[96];
    int len = std::snprintf(buf, sizeof buf, "  win %.2f%% / tie %.2f%% / equity %.2f%%", p.win * 100, p.tie * 100,
                            p.equity * 100);
    // The length returned by snprintf is appended directly rather than searching the buffer for
    // its terminator.
    out.append(buf, static_cast<std::size_t>(len));
  }
  return out;
}

}  // namespace quorbind
