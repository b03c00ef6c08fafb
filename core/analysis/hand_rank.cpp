/*
 * Renders a HandRank as its decimal value, then ": " and then its class name.
 */
#include "analysis/hand_rank.hpp"

#include <charconv>

namespace quorbind {

void HandRank::append_to(std::string& out) const {
  // Any 16-bit value needs at most five digits.
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
  out += ": ";
  out += hand_rank_class_name(hand_class);
}

std::string HandRank::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
