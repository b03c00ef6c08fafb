#pragma once
// Game: a dealt Texas Hold'em hand under analysis, the players' hole cards and the board as far as
// it is dealt. Nothing is checked when a game is built: hands may hold blank or repeated cards and
// may share cards with the board.

#include <cstddef>
#include <string>

#include "analysis/eval.hpp"
#include "arrays/three.hpp"
#include "card/cards.hpp"
#include "play/board.hpp"
#include "play/hole_cards.hpp"
#include "result.hpp"

namespace quorbind {

// A flop is dealt when its three cards are non-blank and pairwise different.
constexpr bool flop_is_dealt(const Three& flop) {
  return flop[0].is_dealt() && flop[1].is_dealt() && flop[2].is_dealt() && flop[0] != flop[1] && flop[0] != flop[2] &&
         flop[1] != flop[2];
}

struct Game {
  HoleCards hands;
  Board board;

  // Three non-blank, pairwise different flop cards.
  bool has_dealt_flop() const;
  // A dealt flop and a turn card.
  bool has_dealt_turn() const;
  // A dealt flop, turn and river.
  bool has_complete_board() const;

  // The flop cards and the turn, blanks and repeats dropped.
  Cards flop_and_turn() const;
  // The deck order minus the flop and the turn: the cards unseen from the board (hole cards stay in).
  Cards turn_remaining_board() const;
  // The seat's best five of its hole cards, the flop and the turn; Fubar for a seat past the hands.
  Result<Eval> turn_eval_for_player(std::size_t seat) const;

  // Each seat's final hand and the winners, or the empty text unless the board is complete.
  std::string river_display() const;
  // Every distinct class of best hand still possible at the turn, strongest first, one per line;
  // the empty text unless the turn is dealt.
  std::string turn_nuts_display() const;

  // "DEALT: {hole cards} {board}".
  std::string to_string() const;
};

}  // namespace quorbind
