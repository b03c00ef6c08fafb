#pragma once
// Five: five cards, the unit the evaluator ranks.

#include <string>

#include "arrays/card_array.hpp"

namespace quorbind {

struct Five : CardArray<5, Five> {
  // The dealt cards in position order joined by spaces; blanks and repeats are left out.
  void append_to(std::string& out) const;
  std::string to_string() const;
};

}  // namespace quorbind
