/*
 * Builds per-player (sole win, tie) tallies, either by scanning one winner mask per run-out or
 * from counts already made, and formats a player's share as percentages. from_wins counts a
 * run-out's winners over all its words before crediting any seat, so every winner of a shared
 * run-out gets a tie.
 */
#include "scorewheel/win_results.hpp"

#include <bit>
#include <cstdio>
#include <utility>

namespace scorewheel::results {

WinResults WinResults::from_wins(std::span<const WinnerMask> masks, std::size_t players) {
  const std::size_t words = mask_words(players);
  WinResults r;
  // Trailing words short of a whole mask are not counted: 5 words at 2 words per mask give 2
  // run-outs.
  r.cases_ = masks.size() / words;
  r.players_ = players;
  r.player_results_.assign(players, Tally{0, 0});
  for (std::size_t c = 0; c < r.cases_; ++c) {
    const std::span<const WinnerMask> mask = masks.subspan(c * words, words);
    int winners = 0;
    for (WinnerMask word : mask) winners += std::popcount(word);
    const bool shared = winners > 1;
    for (std::size_t w = 0; w < words; ++w) {
      for (WinnerMask bits = mask[w]; bits != 0; bits &= bits - 1) {
        const std::size_t seat = w * kMaskSeats + static_cast<std::size_t>(std::countr_zero(bits));
        // Bits come out lowest first, so once one seat is past players, every later bit in this
        // word is too.
        if (seat >= players) break;
        Tally& t = r.player_results_[seat];
        ++(shared ? t.second : t.first);
      }
    }
  }
  return r;
}

WinResults WinResults::from_tallies(std::vector<Tally> tallies, std::size_t cases) {
  WinResults r;
  r.cases_ = cases;
  r.players_ = tallies.size();
  r.player_results_ = std::move(tallies);
  return r;
}

WinResults::Tally WinResults::tally(std::size_t player) const {
  return player < player_results_.size() ? player_results_[player] : Tally{0, 0};
}

std::string WinResults::player_to_string(std::size_t player) const {
  if (cases_ == 0) return "0.00%";
  auto [wins, ties] = tally(player);
  // With 1 win and 1 tie over 4 run-outs this gives "50.0% (25.00%/25.00%) [1/1]".
  const float cases = static_cast<float>(cases_);
  const float win_pct = static_cast<float>(wins) * 100.0f / cases;
  const float tie_pct = static_cast<float>(ties) * 100.0f / cases;
  const float total_pct = win_pct + tie_pct;
  if (total_pct == 0.0f) return "0.00%";
  char buf[96];
  int len = std::snprintf(buf, sizeof buf, "%.1f%% (%.2f%%/%.2f%%) [%zu/%zu]", static_cast<double>(total_pct),
                          static_cast<double>(win_pct), static_cast<double>(tie_pct), wins, ties);
  return std::string(buf, static_cast<std::size_t>(len));
}

}  // namespace scorewheel::results
