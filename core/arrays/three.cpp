/*
 * Writes a flop as text, its three cards joined by single spaces.
 */
#include "arrays/three.hpp"

#include "card/cards.hpp"

namespace quorbind {

void Three::append_to(std::string& out) const {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A space goes before every card but the first, so none trails.
    if (i != 0) out += ' ';
    cards[i].append_to(out);
  }
}

std::string Three::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
