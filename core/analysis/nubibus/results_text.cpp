/*
 * Formats a hand's results, one line per seat, with a face picked by the sign of the amount.
 */
#include "analysis/nubibus/results_text.hpp"

#include <algorithm>

#include "util/terminal.hpp"
#include "util/utf8.hpp"

namespace quorbind {

std::string display_results(const Pluribus& hand) {
  std::string out;
  // Only seats present in both lists appear, e.g. three winnings and two players give two lines.
  std::size_t seats = std::min(hand.winnings.size(), hand.players.size());
  for (std::size_t seat = 0; seat < seats; ++seat) {
    std::int64_t amount = hand.winnings[seat];
    if (amount > 0)
      utf8::append(out, terminal::random_winner_face());
    else if (amount < 0)
      utf8::append(out, terminal::random_loser_face());
    else
      out += "  ";
    out += "Seat ";
    out += std::to_string(seat);
    out += ' ';
    out += hand.players[seat];
    // A negative amount already carries its "-", so "wins" is dropped: "Seat 1 p2 -200".
    out += amount < 0 ? " " : " wins ";
    out += std::to_string(amount);
    out += amount > 0 ? "!\n" : "\n";
  }
  return out;
}

}  // namespace quorbind
