/*
 * Builds a Board from a card set or its text and prints it in two forms. Text is parsed into Cards
 * and then passed to try_from, so both entry points share the same count checks.
 */
#include "play/board.hpp"

namespace quorbind {

Result<Board> Board::try_from(const Cards& cards) {
  if (cards.len() < 3) return QVError::NotEnoughCards;
  if (cards.len() > 5) return QVError::TooManyCards;
  Board board;
  board.flop = Three{{cards[0], cards[1], cards[2]}};
  // A slot past the set's length stays the blank Card{}. A four-card set leaves the river blank; a
  // three-card set leaves both the turn and the river blank.
  board.turn = cards.get_index(3).value_or(Card{});
  board.river = cards.get_index(4).value_or(Card{});
  return board;
}

Result<Board> Board::from_str(std::string_view text) {
  Result<Cards> cards = Cards::from_str(text);
  if (!cards) return cards.error();
  return try_from(*cards);
}

Cards Board::cards() const {
  // The five slots are collected first so the resulting set follows flop, turn, river order.
  std::array<Card, 5> entries = to_vec();
  return Cards::from(std::span<const Card>(entries));
}

Cards Board::turn_cards() const { return Cards::from({flop[0], flop[1], flop[2], turn}); }

void Board::append_cards_to(std::string& out) const {
  flop.append_to(out);
  out += ' ';
  turn.append_to(out);
  out += ' ';
  river.append_to(out);
}

void Board::append_to(std::string& out) const {
  out += "FLOP: ";
  flop.append_to(out);
  out += ", TURN: ";
  turn.append_to(out);
  out += ", RIVER: ";
  river.append_to(out);
}

std::string Board::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
