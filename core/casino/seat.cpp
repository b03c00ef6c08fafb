/*
 * Formats one seat: an unoccupied seat shows only a marker, otherwise its hole cards and its
 * player.
 */
#include "casino/seat.hpp"

namespace quorbind {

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
