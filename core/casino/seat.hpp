#pragma once
// One place at the table: its player, its hole-card slots (the blank card marks a free slot), the
// cards dealt to it this hand with their face-up flags, and the street bet when it last acted.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "arrays/boxed_cards.hpp"
#include "card/card.hpp"
#include "casino/player.hpp"

namespace quorbind {

struct DealtCard {
  Card card;
  bool face_up = false;

  friend constexpr bool operator==(const DealtCard&, const DealtCard&) = default;
};

struct Seat {
  Player player = Player::nobody();
  BoxedCards cards = BoxedCards::blanks(2);
  std::vector<DealtCard> dealt;
  // The table's street bet when this seat last acted on this street.
  std::uint64_t last_acted_bet = 0;

  // A seat with no player: state Out, two blank slots.
  static Seat empty() { return Seat{}; }
  // The seat of a player, two blank slots.
  static Seat for_player(Player player) {
    Seat seat;
    seat.player = std::move(player);
    return seat;
  }

  // A player with an id and a name sits here.
  bool is_occupied() const { return static_cast<int>(!player.id.is_nil()) & static_cast<int>(!player.handle.empty()); }
  bool has_cards() const {
    for (Card card : cards)
      if (card.is_dealt()) return true;
    return false;
  }
  bool has_blank_slot() const {
    for (Card card : cards)
      if (card.is_blank()) return true;
    return false;
  }

  // "[Empty]", or "Cards: A♠ __, Player: A: 500 chips / 0 in play [Yet to act]".
  void append_to(std::string& out) const;
  std::string to_string() const;
};

}  // namespace quorbind
