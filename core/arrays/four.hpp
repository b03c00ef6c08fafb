#pragma once
// Four: four cards, an Omaha hand, stored highest card word first when built from a set.

#include "arrays/card_array.hpp"

namespace quorbind {

struct Four : CardArray<4, Four> {
  // Exactly 4 cards, stored highest word first: fewer give NotEnoughCards, more TooManyCards.
  static Result<Four> try_from(const Cards& cards);
};

}  // namespace quorbind
