/*
 * Builds new players and formats one as a line: handle, stack, chips committed this hand and the
 * state's display text.
 */
#include "casino/player.hpp"

#include <utility>

#include "casino/decimal.hpp"

namespace quorbind {

Player Player::with_chips(std::string handle, std::uint64_t chips) {
  Player player;
  player.handle = std::move(handle);
  // A nil id would make the player's seat count as empty.
  player.id = Uuid::new_v4();
  player.chips = chips;
  return player;
}

void Player::append_to(std::string& out) const {
  out += handle;
  out += ": ";
  append_decimal(out, chips);
  out += " chips / ";
  append_decimal(out, chips_in_play);
  out += " in play [";
  state.append_display(out);
  out += ']';
}

std::string Player::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
