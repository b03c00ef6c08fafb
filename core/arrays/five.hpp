#pragma once
// Five: five cards, the unit the evaluator ranks.

#include <array>
#include <cstddef>
#include <string>

#include "card/card.hpp"
#include "result.hpp"

namespace quorbind {

class Cards;

struct Five {
  std::array<Card, 5> cards{};

  static constexpr std::size_t size() { return 5; }

  // Exactly 5 cards, kept in set order: fewer give NotEnoughCards, more TooManyCards.
  static Result<Five> try_from(const Cards& cards);

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + 5; }
  constexpr Card* begin() { return cards.data(); }
  constexpr Card* end() { return cards.data() + 5; }

  // The dealt cards in position order joined by spaces; blanks and repeats are left out.
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const Five&, const Five&) = default;
};

}  // namespace quorbind
