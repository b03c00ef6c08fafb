#pragma once
// BoxedCards: a heap-held card list of any length, such as a seat's hole-card slots, where the
// blank card marks a free slot.

#include <cstddef>
#include <string>
#include <vector>

#include "card/card.hpp"

namespace quorbind {

struct BoxedCards {
  std::vector<Card> cards;

  // n blank slots.
  static BoxedCards blanks(std::size_t n) { return BoxedCards{std::vector<Card>(n)}; }

  std::size_t size() const { return cards.size(); }
  Card operator[](std::size_t i) const { return cards[i]; }
  Card& operator[](std::size_t i) { return cards[i]; }
  auto begin() const { return cards.begin(); }
  auto end() const { return cards.end(); }
  auto begin() { return cards.begin(); }
  auto end() { return cards.end(); }

  // Every card's display joined by single spaces, blanks as "__".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend bool operator==(const BoxedCards&, const BoxedCards&) = default;
};

}  // namespace quorbind
