#include "arrays/five.hpp"

#include "card/cards.hpp"

namespace quorbind {

Result<Five> Five::try_from(const Cards& cards) {
  Result<std::array<Card, 5>> array = cards.to_array<5>();
  if (!array) return array.error();
  return Five{*array};
}

void Five::append_to(std::string& out) const { Cards::from(std::span<const Card>(cards)).append_to(out); }

std::string Five::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
