/*
 * Writes card displays separated by single spaces; to_string builds a new string through
 * append_to.
 */
#include "arrays/boxed_cards.hpp"

namespace quorbind {

void BoxedCards::append_to(std::string& out) const {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i != 0) out += ' ';
    cards[i].append_to(out);
  }
}

std::string BoxedCards::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
