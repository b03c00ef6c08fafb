#pragma once
// One player's table data: state in the hand, name, id, the stack behind the line, the bet in
// front on this street and the chips committed to this hand.

#include <cstdint>
#include <string>

#include "casino/player_state.hpp"
#include "casino/uuid.hpp"

namespace quorbind {

struct Player {
  PlayerState state{PlayerState::YetToAct};
  std::string handle;
  Uuid id{};  // nil: no player
  std::uint64_t chips = 0;
  std::uint64_t bet = 0;
  std::uint64_t chips_in_play = 0;  // antes, blinds and bets of every street of this hand

  // A new player with a fresh id, state YetToAct, nothing bet.
  static Player with_chips(std::string handle, std::uint64_t chips);
  // The player of an empty seat: state Out, no handle, the nil id, no chips.
  static Player nobody() {
    Player player;
    player.state = PlayerState{PlayerState::Out};
    return player;
  }

  constexpr std::uint64_t total_chips() const { return chips + bet; }
  // All in by state, or with nothing behind a bet.
  constexpr bool is_all_in() const { return state.is_all_in() || (chips == 0 && bet > 0); }
  constexpr bool is_tapped_out() const { return chips == 0 && bet == 0; }

  // "A: 500 chips / 0 in play [Yet to act]".
  void append_to(std::string& out) const;
  std::string to_string() const;
};

}  // namespace quorbind
