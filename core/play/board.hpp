#pragma once
// Board: flop, turn and river, the blank card for what is not dealt. The default board is all
// blank.

#include <array>
#include <string>
#include <string_view>

#include "arrays/three.hpp"
#include "card/card.hpp"
#include "card/cards.hpp"
#include "pile.hpp"
#include "result.hpp"

namespace quorbind {

struct Board {
  Three flop{};
  Card turn{};
  Card river{};

  // Three to five cards in set order: the flop, then turn and river when present. Fewer than
  // three give NotEnoughCards, more than five TooManyCards.
  static Result<Board> try_from(const Cards& cards);
  // Card-set text, then try_from.
  static Result<Board> from_str(std::string_view text);

  // Flop 1, flop 2, flop 3, turn, river, blanks included.
  std::array<Card, 5> to_vec() const { return {flop[0], flop[1], flop[2], turn, river}; }
  // The dealt cards in flop, turn, river order (blanks and repeats dropped).
  Cards cards() const;
  // The flop and, when dealt, the turn; never the river.
  Cards turn_cards() const;

  // The five slots joined by single spaces, blanks shown as "__": "A♠ K♠ Q♥ J♦ __".
  void append_cards_to(std::string& out) const;

  // "FLOP: A♠ K♠ Q♥, TURN: J♦, RIVER: __".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend bool operator==(const Board&, const Board&) = default;
};

static_assert(Pile<Board>);

}  // namespace quorbind
