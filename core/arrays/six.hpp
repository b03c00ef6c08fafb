#pragma once
// Six: six cards, a hand at the turn, placed by its users (two hole cards, flop, turn).

#include <array>
#include <cstddef>

#include "card/card.hpp"

namespace quorbind {

struct Six {
  std::array<Card, 6> cards{};

  static constexpr std::size_t size() { return 6; }

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + 6; }
  constexpr Card* begin() { return cards.data(); }
  constexpr Card* end() { return cards.data() + 6; }

  friend constexpr bool operator==(const Six&, const Six&) = default;
};

}  // namespace quorbind
