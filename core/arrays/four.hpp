#pragma once
// Four: four cards, an Omaha hand, stored highest card word first when built from a set.

#include <array>
#include <cstddef>

#include "card/card.hpp"
#include "result.hpp"

namespace quorbind {

class Cards;

struct Four {
  std::array<Card, 4> cards{};

  static constexpr std::size_t size() { return 4; }

  // Exactly 4 cards, stored highest word first: fewer give NotEnoughCards, more TooManyCards.
  static Result<Four> try_from(const Cards& cards);

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + 4; }
  constexpr Card* begin() { return cards.data(); }
  constexpr Card* end() { return cards.data() + 4; }

  friend constexpr bool operator==(const Four&, const Four&) = default;
};

}  // namespace quorbind
