#pragma once
// Per-player win tally over the run-outs of a street: how many run-outs each player won alone
// and how many it shared, counted from one winner mask per run-out.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace scorewheel::results {

// One word of a run-out's winner mask. A run-out of a table of n seats takes mask_words(n)
// consecutive words: seat i is bit i % kMaskSeats of word i / kMaskSeats, set when the seat won
// or shared the run-out. Tables of up to 32 seats, the usual ones, take one word.
using WinnerMask = std::uint32_t;
inline constexpr std::size_t kMaskSeats = 32;

constexpr std::size_t mask_words(std::size_t seats) {
  return seats <= kMaskSeats ? 1 : (seats + kMaskSeats - 1) / kMaskSeats;
}

class WinResults {
 public:
  // (sole wins, ties) of one player.
  using Tally = std::pair<std::size_t, std::size_t>;

  WinResults() = default;

  // Tallies the run-outs' masks, mask_words(players) words each, for players 0 .. players - 1: a
  // mask with only the player's bit is a sole win, a mask with its bit and another a tie.
  static WinResults from_wins(std::span<const WinnerMask> masks, std::size_t players);
  // The tallies of players 0 .. tallies.size() - 1 over this many run-outs, counted by the
  // enumeration itself (see count_one_word).
  static WinResults from_tallies(std::vector<Tally> tallies, std::size_t cases);

  // Counts `run_outs` run-outs of the one-word mask `bits` (at least one bit, players below
  // kMaskSeats) into the players' tallies: a sole win for a single bit, else a tie for each.
  static void count_one_word(std::span<Tally> tallies, WinnerMask bits, std::size_t run_outs) {
    if ((bits & (bits - 1)) == 0) {
      tallies[static_cast<std::size_t>(std::countr_zero(bits))].first += run_outs;
      return;
    }
    for (WinnerMask tied = bits; tied != 0; tied &= tied - 1)
      tallies[static_cast<std::size_t>(std::countr_zero(tied))].second += run_outs;
  }

  // The player's percentages over all run-outs, "{total:.1}% ({wins:.2}%/{ties:.2}%) [{wins}/{ties}]"
  // computed in single precision, or "0.00%" when the player neither won nor tied (also for
  // no run-outs and for an index past the players).
  std::string player_to_string(std::size_t player) const;

  // The player's tally; (0, 0) for an index past the players.
  Tally tally(std::size_t player) const;

  const std::vector<Tally>& player_results() const { return player_results_; }
  std::size_t cases() const { return cases_; }
  std::size_t players() const { return players_; }

 private:
  std::vector<Tally> player_results_;
  std::size_t cases_ = 0;
  std::size_t players_ = 0;
};

}  // namespace scorewheel::results
