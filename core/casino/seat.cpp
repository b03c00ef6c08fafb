#include "casino/seat.hpp"

#include <algorithm>

namespace quorbind {

bool Seat::has_cards() const {
  return std::any_of(cards.begin(), cards.end(), [](Card c) { return c.is_dealt(); });
}

bool Seat::has_blank_slot() const {
  return std::any_of(cards.begin(), cards.end(), [](Card c) { return c.is_blank(); });
}

void Seat::append_to(std::string& out) const {
  if (!is_occupied()) {
    out += "[Empty]";
    return;
  }
  out += "Cards: ";
  cards.append_to(out);
  out += ", Player: ";
  player.append_to(out);
}

std::string Seat::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
