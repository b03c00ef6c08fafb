#pragma once
// The dealer: one table run hand by hand by its caller. Every request is checked against the
// state of the hand and refused with a DealerError, or handed to the table's operations:
// start_hand, player actions (act), advance_street between streets, end_hand for the payout.
// Players are seated and removed between hands only.

#include <cstdint>
#include <optional>

#include "casino/dealer/dealer_action.hpp"
#include "casino/dealer/dealer_error.hpp"
#include "casino/forced_bets.hpp"
#include "casino/player.hpp"
#include "casino/pot_win.hpp"
#include "casino/table.hpp"

namespace quorbind {

class Dealer {
 public:
  Table table;
  bool hand_in_progress = false;

  // seat_count empty seats; a count outside 1..=10 is an internal failure.
  static Dealer create(ForcedBets forced, std::uint8_t seat_count);

  // Ready for a seat, or one player action of the hand in progress.
  DealerResult<Ok> act(DealerAction action);
  DealerResult<Ok> do_bet(std::uint8_t seat, std::uint64_t amount);
  DealerResult<Ok> do_call(std::uint8_t seat);
  DealerResult<Ok> do_check(std::uint8_t seat);
  DealerResult<Ok> do_raise(std::uint8_t seat, std::uint64_t amount);
  DealerResult<Ok> do_all_in(std::uint8_t seat);
  DealerResult<Ok> do_fold(std::uint8_t seat);
  // The seat exists, is occupied and its player is in the hand; else IllegalAction with `action`.
  static DealerResult<Ok> validate_is_active(const Seats& seats, std::uint8_t seat, DealerAction action);

  // Prints the table to the process's standard output, readies the funded seats (the others sit
  // out), shuffles, moves the button to the next eligible seat, posts the forced bets and deals.
  // A failed post or deal leaves every chip and card where it was before the posting.
  DealerResult<Ok> start_hand();
  // Collects the street's bets and deals the next street.
  DealerResult<Ok> advance_street();
  // Pays the finished hand, resets the table and audits the chips.
  DealerResult<Winnings> end_hand();

  // Moves the player's data into the first empty seat; the caller's player is left emptied.
  // A player without a handle (or id) is refused with EmptySeat: its seat would count as empty.
  // A player whose chips the table could not count with its own is refused with TableFull.
  // A refused seating leaves the player untouched.
  DealerResult<std::uint8_t> seat_player(Player& player);
  DealerResult<Ok> seat_player_at(Player& player, std::uint8_t seat);
  // The seat's player as it is; the seat becomes empty.
  DealerResult<Player> remove_player(std::uint8_t seat);

  std::uint8_t next_to_act() const { return table.seat_to_act(); }
  // The stack of the seat's player (0 for an empty seat); nothing beyond the seats.
  std::optional<std::uint64_t> chips_at(std::uint8_t seat) const;

  // Occupied seats whose player is active (all in included).
  std::size_t seats_in_hand() const { return table.seats.count_active_in_hand(); }
  // The last street's betting is over.
  bool river_closed() const { return in_river_set(table.phase) && table.seats.is_betting_complete(); }

 private:
  void move_into_seat(Player& player, std::uint8_t seat);
};

}  // namespace quorbind
