#pragma once
// Seven: seven cards, two hole cards and a full board.

#include <array>
#include <cstddef>

#include "card/card.hpp"
#include "result.hpp"

namespace quorbind {

class Cards;

struct Seven {
  std::array<Card, 7> cards{};

  static constexpr std::size_t size() { return 7; }

  // Exactly 7 cards, kept in set order: fewer give NotEnoughCards, more TooManyCards.
  static Result<Seven> try_from(const Cards& cards);

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + 7; }
  constexpr Card* begin() { return cards.data(); }
  constexpr Card* end() { return cards.data() + 7; }

  friend constexpr bool operator==(const Seven&, const Seven&) = default;
};

}  // namespace quorbind
