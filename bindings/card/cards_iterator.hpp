#pragma once
// The iterator that iterating a Cards returns: a snapshot of the cards and a position in it,
// so changes to the set after the iterator is made do not reach it.

#include <cstddef>
#include <optional>

#include "card/cards.hpp"

namespace quorbind::py {

struct CardsIterator {
  Cards snapshot;
  std::size_t position = 0;
};

}  // namespace quorbind::py
