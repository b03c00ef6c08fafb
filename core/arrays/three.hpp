#pragma once
// Three: three cards, a flop.

#include <array>
#include <cstddef>
#include <string>

#include "card/card.hpp"
#include "result.hpp"

namespace quorbind {

class Cards;

struct Three {
  std::array<Card, 3> cards{};

  static constexpr std::size_t size() { return 3; }

  // Exactly 3 cards, kept in set order: fewer give NotEnoughCards, more TooManyCards.
  static Result<Three> try_from(const Cards& cards);

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + 3; }
  constexpr Card* begin() { return cards.data(); }
  constexpr Card* end() { return cards.data() + 3; }

  // The three cards in position order joined by spaces; a blank card shows "__".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const Three&, const Three&) = default;
};

}  // namespace quorbind
