#pragma once
// Pluribus: one hand of a Pluribus hand log, parsed from its line
//   STATE:{index}:{rounds}:{cards}:{winnings}:{players}
// for example "STATE:27:r200ffcfc/cr850cf:Qc4h|Tc9c|8sAs/3h7s5c:-50|-200|250:p1|p2|p3". The parser
// is lenient: only a wrong field count and an unreadable index reject a line; every other defect
// gives an empty or default part.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/nubibus/pluribus_event.hpp"
#include "play/board.hpp"
#include "play/hole_cards.hpp"
#include "result.hpp"

namespace quorbind {

struct Pluribus {
  std::uint64_t index = 0;
  std::vector<std::string> rounds;     // the round strings of the line, cut at "/", empty ones kept
  std::vector<PluribusEvent> actions;  // the events of all rounds, in order
  HoleCards hole_cards;                // empty when the hole-card text cannot be read
  Board board;                         // all blank when the board text cannot be read
  std::vector<std::int64_t> winnings;  // one per "|"-separated entry; 0 for an unreadable one
  std::vector<std::string> players;    // the "|"-separated names, untrimmed
  std::string raw;                     // the line as given

  // One line without its terminator. InvalidPluribusIndex when it does not have exactly six
  // colon-separated fields or when the index is not an unsigned 64-bit decimal number (an optional
  // "+", then only ASCII digits).
  static Result<Pluribus> from_str(std::string_view line);

  // The events of one round string: "f" a fold, "c" a call, "r" and its digits a raise. An "r"
  // without digits, or whose amount overflows 64 bits, gives nothing; other characters are skipped.
  static std::vector<PluribusEvent> parse_round(std::string_view round);
  static void append_round_events(std::string_view round, std::vector<PluribusEvent>& out);

  // "#{index} rounds: {rounds} HANDS: {hole cards} BOARD: {board} WINNINGS: {winnings}
  // PLAYERS: {players}", the lists in debug form (["r200f", ""], [-50, 250]).
  void append_to(std::string& out) const;
  std::string to_string() const;
};

}  // namespace quorbind
