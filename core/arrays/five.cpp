#include "arrays/five.hpp"

#include "card/cards.hpp"

namespace quorbind {

// The cards go through a Cards set, so blanks and repeated cards are left out.
void Five::append_to(std::string& out) const { Cards::from(std::span<const Card>(cards)).append_to(out); }

std::string Five::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
