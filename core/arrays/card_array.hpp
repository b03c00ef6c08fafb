#pragma once
// CardArray<N, Self>: the shared shape of the fixed card arrays (Three, Four, Five, Six, Seven):
// N cards by value in positions 0 .. N-1, compared position by position.

#include <array>
#include <cstddef>

#include "card/card.hpp"
#include "card/cards.hpp"
#include "result.hpp"

namespace quorbind {

template <std::size_t N, class Self>
struct CardArray {
  std::array<Card, N> cards{};

  static constexpr std::size_t size() { return N; }

  // Exactly N cards, kept in set order: fewer give NotEnoughCards, more TooManyCards.
  static Result<Self> try_from(const Cards& set) {
    Result<std::array<Card, N>> array = set.to_array<N>();
    if (!array) return array.error();
    return Self{*array};
  }

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + N; }
  constexpr Card* begin() { return cards.data(); }
  constexpr Card* end() { return cards.data() + N; }

  friend constexpr bool operator==(const CardArray&, const CardArray&) = default;
};

}  // namespace quorbind
