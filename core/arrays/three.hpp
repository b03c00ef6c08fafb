#pragma once
// Three: three cards, a flop.

#include <string>

#include "arrays/card_array.hpp"

namespace quorbind {

struct Three : CardArray<3, Three> {
  // The three cards in position order joined by spaces; a blank card shows "__".
  void append_to(std::string& out) const;
  std::string to_string() const;
};

}  // namespace quorbind
