// Forced bets, the six player actions, and collecting a street's bets.

#include <algorithm>
#include <limits>
#include <utility>

#include "casino/table.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

namespace {

// Returns the largest uint64 instead of wrapping when the sum would overflow; for example, max-1
// plus 5 gives max.
constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// Subtracts, but never goes below zero; for example, 3 and 5 give 0, and 100 and 60 give 40.
constexpr std::uint64_t less_or_zero(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// The raise counter stops at 255 instead of wrapping back to 0.
constexpr std::uint8_t add_raise(std::uint8_t raises) { return raises == 255 ? raises : raises + 1; }

}  // namespace

// Tops the player's bet up to `total`. The caller must already have checked that `total` is at
// least the current bet and that the chips cover the difference, since the subtraction is
// unsigned. For example, a bet of 20 put in to 60 moves 40 from chips into both bet and
// chips_in_play.
void Table::put_in_to(Player& player, std::uint64_t total) {
  std::uint64_t added = total - player.bet;
  player.chips -= added;
  player.bet = total;
  player.chips_in_play += added;
}

// Reserves at least 64 entries, and otherwise doubles the capacity: a capacity of 100 becomes 200.
void Table::grow_log() { log.reserve(std::max<std::size_t>(64, 2 * log.capacity())); }

// The summary is rebuilt from every seat before the seats are marked read, so it matches the state
// they are marked at.
void Table::read_all_seats() {
  turn_ = TurnSummary::of(seats);
  seats.mark_read();
  to_act_.key = 0;
}

// Only the acting seat is re-read into the summary. The next seat to act is found from that
// updated summary, which is why it comes before the action_to entry is logged.
void Table::log_action_to(std::uint8_t seat) {
  turn_.reread_seat(seats, seat);
  seats.mark_read();
  find_seat_to_act();
  record(TableAction::action_to, to_act_.seat);
}

// An out-of-turn attempt is pushed straight onto the log with the state it tried before the error
// returns. Callers run this before their seat bounds check.
Result<Ok> Table::turn_check(std::uint8_t seat, PlayerState attempted) {
  if (seat == seat_to_act()) return Ok{};
  TableAction refused = TableAction::invalid_player_action(seat, attempted);
  log.push_back(refused);
  return QVError::table_action_out_of_order(refused);
}

// A seat that has acted on this street may raise again only after the bet rose by at least a
// minimum raise since then: a short all-in does not reopen the betting to it.
bool Table::reopened_for(std::size_t seat) const {
  const Seat& s = seats[seat];
  PlayerState::Kind kind = s.player.state.kind();
  if (kind == PlayerState::YetToAct || kind == PlayerState::Blind) return true;
  // For example, with street_bet 100, last_acted_bet 60 and min_raise 40, the rise of 40 meets the
  // minimum and the seat may raise; a rise of 30 would not.
  return less_or_zero(street_bet, s.last_acted_bet) >= min_raise();
}

Result<std::uint64_t> Table::post_blind(std::uint8_t seat, std::uint64_t size) {
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Player& player = seats[seat].player;
  // A stack shorter than the blind posts what it has: a blind of 50 against 30 chips posts 30.
  std::uint64_t total = std::min(player.total_chips(), size);
  if (total == 0) return QVError::InsufficientChips;
  if (!player.state.is_active()) return QVError::InvalidTableAction;
  // A blind must go above what the seat already has in.
  if (total <= player.bet) return QVError::InsufficientChips;
  bool was_all_in = player.state.is_all_in();
  put_in_to(player, total);
  player.state = PlayerState{player.chips == 0 || was_all_in ? PlayerState::AllIn : PlayerState::Blind, total};
  // `size - total` cannot underflow because `total` is at most `size`; in the example above the
  // shortfall grows by 20.
  blind_shortfall = saturating_add(blind_shortfall, size - total);
  return total;
}

Result<Ok> Table::act_forced_bets() {
  Result<std::uint64_t> counted = chip_total();
  if (!counted) return counted.error();
  // The chip total is taken before any ante moves, so it counts the whole table at the start of
  // the hand.
  chips_at_start = *counted;
  // Antes are only taken when every seat index fits the uint8 used in the log.
  if (forced.ante > 0 && !seats.empty() && seats.size() <= 255) {
    for (std::size_t i = 0; i < seats.size(); ++i) {
      Player& player = seats[i].player;
      if (!player.state.is_active() || player.chips == 0) continue;
      std::uint64_t ante = std::min(player.chips, forced.ante);
      // A player whose chips do not exceed the ante goes all in. The ante goes straight to the
      // pot, not to the bet, so the state records the existing bet.
      bool covers_all = player.chips <= forced.ante;
      player.chips -= ante;
      player.chips_in_play += ante;
      pot += ante;
      if (covers_all) player.state = PlayerState{PlayerState::AllIn, player.bet};
      record(TableAction::bet_ante_forced, static_cast<std::uint8_t>(i), ante);
    }
  }
  // Stud games stop after the antes and post no blinds.
  if (is_stud_game(game_type)) {
    phase = GamePhase::ForcedBets;
    return Ok{};
  }
  const TurnSummary& now = read_seats();
  auto [small, big] = blind_seats(now);
  // With three or more occupied seats and an empty small-blind seat, no small blind is posted: the
  // whole small blind counts as shortfall and is logged as 0.
  if (bit_count(now.occupied) >= 3 && (now.occupied >> small & 1) == 0) {
    blind_shortfall = saturating_add(blind_shortfall, forced.small_blind);
    record(TableAction::forced_bet_small_blind, small, 0);
    record(TableAction::action_to, seat_to_act());
  } else {
    Result<std::uint64_t> posted = post_blind(small, forced.small_blind);
    if (!posted) return posted.error();
    record(TableAction::forced_bet_small_blind, small, *posted);
    log_action_to(small);
  }
  Result<std::uint64_t> posted = post_blind(big, forced.big_blind);
  if (!posted) return posted.error();
  // The street bet is the full big blind even when the big blind posted short.
  street_bet = forced.big_blind;
  record(TableAction::forced_bet_big_blind, big, *posted);
  log_action_to(big);
  phase = GamePhase::ForcedBets;
  return Ok{};
}

Result<std::uint64_t> Table::act_fold(std::uint8_t seat) {
  if (Result<Ok> in_turn = turn_check(seat, PlayerState{PlayerState::Fold}); !in_turn) return in_turn.error();
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Seat& s = seats[seat];
  if (!s.player.state.is_active()) return QVError::InvalidTableAction;
  // The folded bet moves into the pot and is returned to the caller as the amount forfeited.
  std::uint64_t bet = s.player.bet;
  pot += bet;
  s.player.bet = 0;
  s.player.state = PlayerState{PlayerState::Fold};
  s.last_acted_bet = street_bet;
  record(TableAction::fold, seat);
  // The cards are mucked before the next seat to act is found.
  record(TableAction::bring_it_in, bet);
  record(TableAction::pot_size, pot);
  player_mucks_cards(seat);
  log_action_to(seat);
  return bet;
}

Result<std::uint64_t> Table::act_check(std::uint8_t seat) {
  // The summary is read before the turn check, and its `top` is the bet this seat must already
  // match to check.
  const TurnSummary& turn = read_seats();
  if (Result<Ok> in_turn = turn_check(seat, PlayerState{PlayerState::Check}); !in_turn) return in_turn.error();
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Seat& s = seats[seat];
  if (s.player.bet < turn.top) return QVError::InvalidTableAction;
  if (!s.player.state.is_active() || !s.player.state.can_given()) return QVError::InvalidTableAction;
  s.player.state = PlayerState{PlayerState::Check};
  s.last_acted_bet = street_bet;
  record(TableAction::check, seat);
  log_action_to(seat);
  // Returns the chips the player still holds.
  return s.player.chips;
}

Result<std::uint64_t> Table::act_call(std::uint8_t seat) {
  if (Result<Ok> in_turn = turn_check(seat, PlayerState{PlayerState::Call, 0}); !in_turn) return in_turn.error();
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Seat& s = seats[seat];
  Player& player = s.player;
  // There are three cases. Nothing to call acts as a check, a full call matches street_bet, and
  // otherwise a short call goes all in.
  std::uint64_t to_call = less_or_zero(street_bet, player.bet);
  std::uint64_t added = 0;
  if (to_call == 0) {
    if (!player.state.is_active() || !player.state.can_given()) return QVError::InvalidTableAction;
    player.state = PlayerState{PlayerState::Check};
  } else if (player.chips >= to_call) {
    if (!player.state.is_active()) return QVError::InvalidTableAction;
    put_in_to(player, street_bet);
    player.state = PlayerState{player.chips == 0 ? PlayerState::AllIn : PlayerState::Call, street_bet};
    added = to_call;
  } else {
    if (player.state.is_all_in() || (player.chips == 0 && player.bet > 0)) return QVError::InvalidTableAction;
    if (player.chips == 0 && player.bet == 0) return QVError::InvalidAction;
    if (!player.state.is_active()) return QVError::InvalidTableAction;
    // For example, street_bet 100, bet 40 and chips 30 gives to_call 60, so the player puts in 30
    // and is all in with a bet of 70.
    added = player.chips;
    put_in_to(player, player.bet + player.chips);
    player.state = PlayerState{PlayerState::AllIn, player.bet};
  }
  s.last_acted_bet = street_bet;
  record(TableAction::call, seat, added);
  log_action_to(seat);
  return added;
}

Result<std::uint64_t> Table::act_bet(std::uint8_t seat, std::uint64_t total) {
  return bet_or_raise(seat, total, false);
}

Result<std::uint64_t> Table::act_raise(std::uint8_t seat, std::uint64_t total) {
  return bet_or_raise(seat, total, true);
}

Result<std::uint64_t> Table::bet_or_raise(std::uint8_t seat, std::uint64_t total, bool is_raise) {
  PlayerState attempted{is_raise ? PlayerState::Raise : PlayerState::Bet, total};
  if (Result<Ok> in_turn = turn_check(seat, attempted); !in_turn) return in_turn.error();
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Seat& s = seats[seat];
  Player& player = s.player;
  std::uint64_t stack = player.total_chips();
  // Outside fixed limit, a seat the betting has not reopened to may only put in amounts up to
  // street_bet.
  if (total > street_bet && structure != BettingStructure::FixedLimit && !reopened_for(seat))
    return QVError::InvalidTableAction;
  // The whole stack may fall short of the smallest raise-to, but it meets the structure's upper
  // bounds like any other amount; an all-in that only calls raises nothing and passes the cap.
  if (total <= stack) {
    bool all_in = total == stack;
    if (!all_in && total < smallest_raise_to()) return QVError::InsufficientIncrement;
    // At the fixed-limit cap, only an all-in that raises nothing still passes.
    if (structure == BettingStructure::FixedLimit && raises_this_street >= raise_cap && (!all_in || total > street_bet))
      return QVError::RaiseCapReached;
    if (total > max_raise_for(seat)) return QVError::ExceedsBettingCap;
  }
  if (total == 0) return QVError::InvalidAction;
  if (total > stack) return QVError::InsufficientChips;
  if (!player.state.is_active()) return QVError::InvalidTableAction;
  if (total <= player.bet) return QVError::InsufficientChips;
  bool was_all_in = player.state.is_all_in();
  put_in_to(player, total);
  // An all-in bet or raise goes through raise_to_all_in, which decides whether it counts as a full
  // raise.
  if (player.chips == 0 || was_all_in) {
    player.state = PlayerState{PlayerState::AllIn, total};
    raise_to_all_in(total);
  } else {
    player.state = PlayerState{is_raise ? PlayerState::Raise : PlayerState::Bet, total};
    // A raise is never smaller than the minimum in force: completing a short all-in bet to a
    // full bet counts as a full bet, so the next raise adds at least the minimum raise again.
    last_raise = std::max(less_or_zero(total, street_bet), min_raise());
    // An opening bet on a street whose bet is 0 does not count toward the raise cap.
    if (is_raise || street_bet > 0) raises_this_street = add_raise(raises_this_street);
    street_bet = std::max(street_bet, total);
  }
  s.last_acted_bet = street_bet;
  record(is_raise ? &TableAction::raise : &TableAction::bet, seat, total);
  log_action_to(seat);
  return player.chips;
}

void Table::raise_to_all_in(std::uint64_t total) {
  std::uint64_t raised_to = std::max(street_bet, total);
  std::uint64_t increase = raised_to - street_bet;
  // For example, with street_bet 100 and min_raise 100, an all-in to 150 raises by 50: street_bet
  // becomes 150, but last_raise and the raise count are left unchanged. An all-in below street_bet
  // raises by 0.
  if (increase >= min_raise()) {
    last_raise = increase;
    raises_this_street = add_raise(raises_this_street);
  }
  street_bet = raised_to;
}

Result<std::uint64_t> Table::act_all_in(std::uint8_t seat) {
  // The stack is read through a const view before the turn check. It is 0 for an out-of-range
  // seat, which then fails below.
  std::uint64_t stack = seat < seats.size() ? std::as_const(seats)[seat].player.total_chips() : 0;
  if (Result<Ok> in_turn = turn_check(seat, PlayerState{PlayerState::AllIn, stack}); !in_turn) return in_turn.error();
  if (seat < seats.size()) {
    std::uint64_t to_call = less_or_zero(street_bet, seats[seat].player.bet);
    // Outside no limit, the all-in becomes a call when no raise bounds exist and the stack covers
    // the call. It becomes a raise to the upper bound when the stack exceeds that bound, returning
    // the bet that results.
    if (structure != BettingStructure::NoLimit) {
      auto bounds = raise_bounds(seat);
      if (!bounds && stack > to_call) return act_call(seat);
      if (bounds && stack > bounds->second) {
        Result<std::uint64_t> raised = act_raise(seat, bounds->second);
        if (!raised) return raised.error();
        return seats[seat].player.bet;
      }
    } else if (stack > street_bet && !reopened_for(seat)) {
      // The betting was not reopened to this seat: going all in can only call.
      return act_call(seat);
    }
  }
  if (seat >= seats.size()) return QVError::InvalidSeatNumber;
  Seat& s = seats[seat];
  Player& player = s.player;
  if (player.state.is_all_in()) return QVError::InvalidTableAction;
  if (player.chips == 0 && player.bet > 0) return QVError::InvalidTableAction;
  if (stack == 0) return QVError::InvalidAction;
  if (!player.state.is_active()) return QVError::InvalidTableAction;
  put_in_to(player, stack);
  player.state = PlayerState{PlayerState::AllIn, stack};
  // Otherwise the whole stack goes in and is returned.
  raise_to_all_in(stack);
  s.last_acted_bet = street_bet;
  record(TableAction::all_in, seat, stack);
  log_action_to(seat);
  return stack;
}

Result<std::uint64_t> Table::bring_it_in() {
  if (seats.empty()) return QVError::InvalidAction;
  const TurnSummary& now = read_seats();
  // At least two active players are needed to collect a street's bets.
  if (now.count_active() < 2) return QVError::InvalidAction;
  // On the river, completed betting is refused here; close_it_out handles it.
  if (in_river_set(phase) && now.is_betting_complete()) return QVError::InvalidAction;
  Result<std::uint64_t> collected = seats.bring_it_in(now);
  if (!collected) return collected.error();
  turn_.collect_bets();
  seats.mark_read();
  to_act_.key = 0;
  // Every per-street figure starts over for the next street.
  street_bet = 0;
  last_raise = 0;
  raises_this_street = 0;
  pot += *collected;
  record(TableAction::bring_it_in, *collected);
  record(TableAction::pot_size, pot);
  return pot;
}

Result<std::uint64_t> Table::close_it_out() {
  if (!read_seats().is_betting_complete()) return QVError::ActionIsntFinished;
  std::uint64_t sum = 0;
  for (Seat& seat : seats) {
    Player& player = seat.player;
    if (player.bet == 0) continue;
    // A seat with a bet that is no longer active stops the loop. The seats before it have already
    // become Showdown, and their summed bets still reach the pot.
    if (!player.state.is_active()) {
      // The seats already closed keep their new states; their bets stay on the table in the pot.
      pot += sum;
      return QVError::InvalidTableAction;
    }
    // Each seat with a bet goes to Showdown with its total chips in play; seats with no bet keep
    // their state.
    player.state = PlayerState{PlayerState::Showdown, player.chips_in_play};
    sum += player.bet;
    player.bet = 0;
  }
  pot += sum;
  street_bet = 0;
  record(TableAction::bring_it_in, sum);
  record(TableAction::pot_size, pot);
  record(TableAction::close_it_out, pot);
  return pot;
}

}  // namespace quorbind
