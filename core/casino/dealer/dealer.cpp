/*
 * Wraps a Table with a hand_in_progress flag, checking each seating change, player action and
 * dealer event before handing it to the table and turning table errors into DealerError values.
 * Seating and removing players work only between hands; a hand runs start_hand, then act calls and
 * advance_street once each betting round is complete, then end_hand. start_hand sets player
 * states, shuffles, moves the button and posts and deals, restoring the table when posting or
 * dealing fails. The flag is set only when a hand has been posted and dealt, and it is cleared
 * only when the table pays out.
 */
#include "casino/dealer/dealer.hpp"

#include <utility>
#include <vector>

#include "casino/decimal.hpp"
#include "util/console.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

// Joins the three parts around the seat's decimal text, so ("Seat ", 3, " is empty") gives "Seat 3
// is empty".
std::string seat_text(const char* before, std::uint8_t seat, const char* after) {
  std::string out{before};
  append_decimal(out, seat);
  out += after;
  return out;
}

// The table's error becomes an illegal-action error carrying its display text; the number a
// success carries is dropped.
DealerResult<Ok> passed_on(DealerAction action, const Result<std::uint64_t>& done) {
  if (!done) return DealerError::illegal(action, done.error().display());
  return Ok{};
}

// A player with no chips behind but a bet already in the pot still counts as funded.
bool is_funded(const Player& player) { return player.chips > 0 || player.bet > 0; }

// A seat holding this player counts as occupied: it has a name and an id. A seat taken by a
// player without one would count as empty and be given to the next player, chips and all.
bool can_take_a_seat(const Player& player) { return !player.handle.empty() && !player.id.is_nil(); }

}  // namespace

// Every seat starts empty, and no hand is in progress.
Dealer Dealer::create(ForcedBets forced, std::uint8_t seat_count) {
  ensure(seat_count >= 1 && seat_count <= 10, "seats must be 1\u201310");
  std::vector<Seat> seats(seat_count, Seat::empty());
  return Dealer{*Table::from_seats(Seats{std::move(seats)}, forced), false};
}

DealerResult<Ok> Dealer::act(DealerAction action) {
  // Ready is the only action taken between hands; it needs an occupied seat whose player last
  // folded or sat out and is not tapped out.
  if (action.kind == DealerAction::Ready) {
    if (hand_in_progress) return DealerError::HandInProgress;
    if (action.seat >= table.seats.size()) return DealerError::NoSuchSeat;
    Seat& seat = table.seats[action.seat];
    if (!seat.is_occupied()) return DealerError::EmptySeat;
    PlayerState::Kind kind = seat.player.state.kind();
    if (kind != PlayerState::Fold && kind != PlayerState::Out) return DealerError::HandInProgress;
    if (seat.player.is_tapped_out()) return DealerError::PlayerIsTappedOut;
    seat.player.state = PlayerState{PlayerState::Ready};
    return Ok{};
  }
  // Every other action needs a running hand with at least two seats still in it and the river not
  // yet closed.
  if (!hand_in_progress) return DealerError::HandNotStarted;
  if (seats_in_hand() < 2 || river_closed()) return DealerError::HandAlreadyOver;
  switch (action.kind) {
    case DealerAction::Bet:
      return do_bet(action.seat, action.amount);
    case DealerAction::Call:
      return do_call(action.seat);
    case DealerAction::Check:
      return do_check(action.seat);
    case DealerAction::Raise:
      return do_raise(action.seat, action.amount);
    case DealerAction::AllIn:
      return do_all_in(action.seat);
    case DealerAction::Fold:
      return do_fold(action.seat);
    default:
      return DealerError::illegal(action, "This is a dealer event, not a player action");
  }
}

// Checks in order that the seat exists, is occupied and holds a player in the hand; the last
// message also names the player, as in "Seat 2 (name) is not in the hand".
DealerResult<Ok> Dealer::validate_is_active(const Seats& seats, std::uint8_t seat, DealerAction action) {
  if (seat >= seats.size()) return DealerError::illegal(action, seat_text("Seat ", seat, " does not exist"));
  const Seat& s = seats[seat];
  if (!s.is_occupied()) return DealerError::illegal(action, seat_text("Seat ", seat, " is empty"));
  if (!s.player.state.is_in_hand()) {
    std::string reason = seat_text("Seat ", seat, " (");
    reason += s.player.handle;
    reason += ") is not in the hand";
    return DealerError::illegal(action, std::move(reason));
  }
  return Ok{};
}

DealerResult<Ok> Dealer::do_bet(std::uint8_t seat, std::uint64_t amount) {
  DealerAction action = DealerAction::bet(seat, amount);
  if (DealerResult<Ok> valid = validate_is_active(table.seats, seat, action); !valid) return valid;
  if (amount == 0) return DealerError::illegal(action, "Bet amount must be greater than zero");
  // With a big blind of 20, a bet of 15 fails as "Bet of 15 is less than the minimum bet (big
  // blind 20)".
  if (amount < table.forced.big_blind) {
    std::string reason = "Bet of ";
    append_decimal(reason, amount);
    reason += " is less than the minimum bet (big blind ";
    append_decimal(reason, table.forced.big_blind);
    reason += ')';
    return DealerError::illegal(action, std::move(reason));
  }
  return passed_on(action, table.act_bet(seat, amount));
}

DealerResult<Ok> Dealer::do_call(std::uint8_t seat) {
  DealerAction action = DealerAction::call(seat);
  if (DealerResult<Ok> valid = validate_is_active(table.seats, seat, action); !valid) return valid;
  return passed_on(action, table.act_call(seat));
}

DealerResult<Ok> Dealer::do_check(std::uint8_t seat) {
  DealerAction action = DealerAction::check(seat);
  if (DealerResult<Ok> valid = validate_is_active(table.seats, seat, action); !valid) return valid;
  // Checking is allowed only when the player's bet already matches the street's bet.
  if (table.seats[seat].player.bet < table.street_bet) {
    std::string reason = "Cannot check: there is an outstanding bet of ";
    append_decimal(reason, table.street_bet);
    return DealerError::illegal(action, std::move(reason));
  }
  return passed_on(action, table.act_check(seat));
}

DealerResult<Ok> Dealer::do_raise(std::uint8_t seat, std::uint64_t amount) {
  DealerAction action = DealerAction::raise(seat, amount);
  if (DealerResult<Ok> valid = validate_is_active(table.seats, seat, action); !valid) return valid;
  // The amount is compared with the street's total bet: with a street bet of 40, a raise of 40 is
  // refused here and 41 goes on to the table.
  if (amount <= table.street_bet) {
    std::string reason = "Raise amount ";
    append_decimal(reason, amount);
    reason += " must be greater than the current bet ";
    append_decimal(reason, table.street_bet);
    return DealerError::illegal(action, std::move(reason));
  }
  return passed_on(action, table.act_raise(seat, amount));
}

DealerResult<Ok> Dealer::do_all_in(std::uint8_t seat) {
  DealerAction action = DealerAction::all_in(seat);
  if (DealerResult<Ok> valid = validate_is_active(table.seats, seat, action); !valid) return valid;
  return passed_on(action, table.act_all_in(seat));
}

DealerResult<Ok> Dealer::do_fold(std::uint8_t seat) {
  DealerAction action = DealerAction::fold(seat);
  if (DealerResult<Ok> valid = validate_is_active(table.seats, seat, action); !valid) return valid;
  return passed_on(action, table.act_fold(seat));
}

DealerResult<Ok> Dealer::start_hand() {
  if (hand_in_progress)
    return DealerError::illegal(DealerAction::event(DealerAction::DealHand), "A hand is already in progress");
  // The chip count is checked before anything changes, so a failure here leaves the table as it
  // was.
  if (Result<std::uint64_t> counted = table.chip_total(); !counted) return DealerError::table(counted.error());
  std::string dump = "Dealer.start_hand() called. Current table state:\n";
  table.append_to(dump);
  dump += '\n';
  console::print_to_process(dump);

  std::size_t n = table.seats.size();
  // A player without chips sits the hand out: it is neither dealt in nor asked to act.
  for (Seat& seat : table.seats)
    if (seat.is_occupied())
      seat.player.state = PlayerState{is_funded(seat.player) ? PlayerState::YetToAct : PlayerState::Out};
  // Seats past 255 cannot be named by an 8-bit seat number, so they never count as eligible.
  auto eligible = [&](std::size_t i) {
    const Seat& seat = table.seats[i];
    return i < 256 && seat.is_occupied() && seat.player.state.is_in_hand() && is_funded(seat.player);
  };
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) count += eligible(i) ? 1 : 0;
  // The player states set above stay in place even when this check fails.
  if (count < 2) return DealerError::NotEnoughPlayers;

  table.phase = GamePhase::ShuffleNewDeck;
  table.deck.shuffle_in_place();
  table.log.push_back(TableAction::ShuffleDeck);
  table.phase = GamePhase::NewHand;
  table.log.push_back(TableAction::NewHand);
  // Moves the button one seat at a time, logging each move, and stops at the first eligible seat.
  // With six seats, the button on seat 5, seat 0 empty and seat 1 eligible, it logs moves to 0 and
  // then to 1. At least two seats are eligible, so one is reached within n steps.
  for (std::size_t step = 0; step < n; ++step) {
    table.button = static_cast<std::uint8_t>((table.button + 1u) % n);
    table.log.push_back(TableAction::move_button(table.button));
    if (eligible(table.button)) break;
  }

  // A failed post or deal puts every chip and card back; the log keeps what was attempted.
  std::vector<TableAction> log = std::move(table.log);
  // The snapshot is taken without the log, so restoring it below keeps the log entries made by the
  // failed post or deal.
  Table before = table;
  table.log = std::move(log);
  Result<Ok> started = table.act_forced_bets();
  // Cards are dealt only when the forced bets were posted.
  if (started) started = table.deal_cards_to_seats();
  if (!started) {
    log = std::move(table.log);
    table = std::move(before);
    table.log = std::move(log);
    return DealerError::table(started.error());
  }
  // The flag is set only after both the post and the deal have succeeded.
  hand_in_progress = true;
  return Ok{};
}

DealerResult<Ok> Dealer::advance_street() {
  if (!hand_in_progress) return DealerError::HandNotStarted;
  if (!table.seats.is_betting_complete())
    return DealerError::illegal(DealerAction::event(DealerAction::BringItIn), "Betting round is not complete");
  // Bets are collected first, so a hand that is already over ends with its bets collected and no
  // new cards.
  if (Result<std::uint64_t> collected = table.bring_it_in(); !collected) return DealerError::table(collected.error());
  if (seats_in_hand() < 2 || river_closed()) return Ok{};
  Result<Ok> dealt = Ok{};
  // The board's size picks the street: 0 deals the flop, 3 the turn and 4 the river; any other
  // size deals nothing.
  switch (table.board.size()) {
    case 0:
      dealt = table.deal_flop();
      break;
    case 3:
      dealt = table.deal_turn();
      break;
    case 4:
      dealt = table.deal_river();
      break;
    default:
      break;
  }
  if (!dealt) return DealerError::table(dealt.error());
  // Seats that can still bet act again on the new street; all-in and chipless seats cannot.
  for (Seat& seat : table.seats) {
    Player& player = seat.player;
    if (seat.is_occupied() && player.state.is_in_hand() && !player.is_all_in() && player.chips > 0)
      player.state = PlayerState{PlayerState::YetToAct};
  }
  return Ok{};
}

DealerResult<Winnings> Dealer::end_hand() {
  if (!hand_in_progress) return DealerError::HandNotStarted;
  // A hand may end once fewer than two seats remain in it or the river has closed.
  if (seats_in_hand() >= 2 && !river_closed())
    return DealerError::illegal(DealerAction::event(DealerAction::EndHand), "Hand is not over yet");
  Result<Winnings> paid = table.end_hand();
  if (!paid) return DealerError::table(paid.error());
  // When the payout fails, the flag stays set and the hand is still in progress.
  hand_in_progress = false;
  return std::move(paid).value();
}

// The caller's Player is left as a placeholder named "__taken__" with no chips, and the seated
// player starts in the Out state, which Ready accepts.
void Dealer::move_into_seat(Player& player, std::uint8_t seat) {
  Player taken = std::move(player);
  player = Player::with_chips("__taken__", 0);
  taken.state = PlayerState{PlayerState::Out};
  table.seats[seat] = Seat::for_player(std::move(taken));
}

// Takes the lowest-numbered empty seat: with seats 0 and 1 occupied and seat 2 empty it gives 2.
// The chip total is checked before the move, so a failure leaves the caller's player untouched.
DealerResult<std::uint8_t> Dealer::seat_player(Player& player) {
  if (hand_in_progress) return DealerError::HandInProgress;
  if (!can_take_a_seat(player)) return DealerError::EmptySeat;
  std::size_t n = table.seats.size();
  std::size_t target = 0;
  while (target < n && table.seats[target].is_occupied()) ++target;
  if (target >= n || target > 255) return DealerError::TableFull;
  if (Result<std::uint64_t> fits = table.chip_total_with(player); !fits) return DealerError::table(fits.error());
  auto seat = static_cast<std::uint8_t>(target);
  move_into_seat(player, seat);
  return seat;
}

DealerResult<Ok> Dealer::seat_player_at(Player& player, std::uint8_t seat) {
  if (hand_in_progress) return DealerError::HandInProgress;
  if (!can_take_a_seat(player)) return DealerError::EmptySeat;
  if (seat >= table.seats.size()) return DealerError::table(QVError::InvalidSeatNumber);
  // An occupied seat is reported as a full table.
  if (table.seats[seat].is_occupied()) return DealerError::table(QVError::TableFull);
  if (Result<std::uint64_t> fits = table.chip_total_with(player); !fits) return DealerError::table(fits.error());
  move_into_seat(player, seat);
  return Ok{};
}

// An out-of-range seat is reported as TableFull. Occupancy is not checked: the seat's player
// object is moved out as it stands and the seat is reset to empty.
DealerResult<Player> Dealer::remove_player(std::uint8_t seat) {
  if (hand_in_progress)
    return DealerError::illegal(DealerAction::fold(seat), "Cannot remove a player while a hand is in progress");
  if (seat >= table.seats.size()) return DealerError::table(QVError::TableFull);
  Player player = std::move(table.seats[seat].player);
  table.seats[seat] = Seat::empty();
  return player;
}

// Nothing only for a seat that does not exist; an empty seat reports 0, the same as a seated
// player with no chips.
std::optional<std::uint64_t> Dealer::chips_at(std::uint8_t seat) const {
  if (seat >= table.seats.size()) return std::nullopt;
  const Seat& s = table.seats[seat];
  return s.is_occupied() ? s.player.chips : 0;
}

}  // namespace quorbind
