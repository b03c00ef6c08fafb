/*
 * Answers one street's betting questions from the seat list: the top bet, what a seat owes, which
 * seats are active, whether betting is over and whose turn comes next. bring_it_in refuses with
 * ActionIsntFinished until betting is complete, then collect_bets moves every street bet into one
 * sum and readies seats for the next street.
 */
#include "casino/seats.hpp"

#include <algorithm>

#include "casino/decimal.hpp"
#include "casino/seat_list.hpp"
#include "casino/turn_summary.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

namespace {

// States that put in the top bet; next_to_act starts its scan after the first occupied seat in one
// of them holding the top bet.
bool is_aggressor_state(PlayerState::Kind kind) {
  return kind == PlayerState::Blind || kind == PlayerState::Bet || kind == PlayerState::Raise ||
         kind == PlayerState::ReRaise || kind == PlayerState::AllIn;
}

// Blind counts as pending, so a street stays open until each blind seat has acted.
bool is_pending_state(PlayerState::Kind kind) { return kind == PlayerState::YetToAct || kind == PlayerState::Blind; }

// Occupied, not all in, folded or out, and with chips behind or no bet.
bool may_take_turn(const Seat& seat) {
  PlayerState::Kind kind = seat.player.state.kind();
  if (!seat.is_occupied() || kind == PlayerState::AllIn || kind == PlayerState::Fold || kind == PlayerState::Out)
    return false;
  // A seat with nothing behind but a bet in front is all in in effect, even without the AllIn
  // state.
  return seat.player.chips > 0 || seat.player.bet == 0;
}

// Unlike may_take_turn, this also requires an active state, so a Ready seat cannot act.
bool seat_can_act(const Seat& seat) {
  const Player& p = seat.player;
  return seat.is_occupied() && p.state.is_active() && !p.state.is_all_in() && (p.chips > 0 || p.bet == 0);
}

}  // namespace

// The highest street bet across every seat; 0 when nobody has bet.
std::uint64_t Seats::current_bet() const {
  std::uint64_t top = 0;
  for (const Seat& seat : seats_) top = std::max(top, seat.player.bet);
  return top;
}

// A seat past the list owes nothing; e.g. top 300 and seat bet 100 give 200.
std::uint64_t Seats::to_call(std::size_t seat) const {
  if (seat >= seats_.size()) return 0;
  std::uint64_t top = current_bet();
  std::uint64_t bet = seats_[seat].player.bet;
  return top > bet ? top - bet : 0;
}

std::vector<std::uint8_t> Seats::active_in_hand() const {
  std::vector<std::uint8_t> out;
  // Indices stop at 255 so each fits the uint8_t it is stored as.
  for (std::size_t i = 0; i < seats_.size() && i < 256; ++i)
    if (seats_[i].is_occupied() && seats_[i].player.state.is_active()) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

std::size_t Seats::count_active_in_hand() const {
  std::size_t n = 0;
  for (const Seat& seat : seats_) n += seat.is_occupied() && seat.player.state.is_active() ? 1 : 0;
  return n;
}

bool Seats::can_act(std::size_t seat) const { return seat < seats_.size() && seat_can_act(seats_[seat]); }

bool Seats::is_betting_complete() const {
  // Tables within kMaxTableSeats take the bitmask summary.
  if (seats_.size() <= kMaxTableSeats) return TurnSummary::of(*this).is_betting_complete();
  // Longer seat lists than a table holds are read seat by seat.
  std::size_t active = 0;
  std::size_t can_act = 0;
  std::uint64_t top = 0;
  for (const Seat& seat : seats_) {
    top = std::max(top, seat.player.bet);
    if (!seat.is_occupied() || !seat.player.state.is_active()) continue;
    ++active;
    can_act += seat_can_act(seat) ? 1 : 0;
  }
  // With fewer than two active seats, or none able to act, no betting remains.
  if (active < 2 || can_act == 0) return true;
  for (const Seat& seat : seats_) {
    const Player& p = seat.player;
    if (!seat.is_occupied() || p.state.is_all_in()) continue;
    // A seat yet to act or still on its blind keeps the street open.
    if (is_pending_state(p.state.kind())) return false;
    // A seat with chips behind below the top bet still owes chips; e.g. bet 100 against top 300.
    if (p.chips > 0 && p.state.is_active() && p.bet != top) return false;
    // An active seat with no chips and no bet also keeps the street open while a bet stands.
    if (p.chips == 0 && p.bet == 0 && p.state.is_active() && top > 0) return false;
  }
  return true;
}

// The scan starts after the aggressor if there is one, else at from; it wraps round the table.
Result<std::uint8_t> Seats::next_to_act(std::uint8_t from) const {
  std::size_t n = seats_.size();
  if (n == 0) return QVError::InvalidSeatNumber;
  std::uint64_t top = current_bet();
  bool pending = false;
  std::size_t aggressor = n;
  for (std::size_t i = 0; i < n; ++i) {
    const Seat& seat = seats_[i];
    if (!seat.is_occupied()) continue;
    PlayerState::Kind kind = seat.player.state.kind();
    pending = pending || is_pending_state(kind);
    if (aggressor == n && top > 0 && seat.player.bet == top && is_aggressor_state(kind)) aggressor = i;
  }
  // E.g. with 6 seats and the aggressor at seat 5, start is 6 and wraps to 0.
  std::size_t start = aggressor < n && aggressor <= 255 ? aggressor + 1 : from;
  if (start >= n) start %= n;
  // The first seat from `start` on, round the table, that may take a turn and is wanted.
  auto scan = [&](auto&& wanted) -> std::size_t {
    std::size_t i = start;
    for (std::size_t k = 0; k < n; ++k) {
      if (may_take_turn(seats_[i]) && wanted(seats_[i])) return i;
      if (++i == n) i = 0;
    }
    return n;
  };
  // First choice: a pending seat, or, when no occupied seat is pending, a seat below the top bet.
  std::size_t found = scan([&](const Seat& seat) {
    return is_pending_state(seat.player.state.kind()) || (!pending && seat.player.bet < top);
  });
  // Otherwise any seat that may take a turn, even one already level.
  if (found == n) found = scan([](const Seat&) { return true; });
  if (found == n || found > 255) return QVError::InvalidSeatNumber;
  return static_cast<std::uint8_t>(found);
}

Result<std::uint64_t> Seats::bring_it_in() {
  if (!is_betting_complete()) return QVError::ActionIsntFinished;
  std::size_t active = 0;
  std::size_t can_act = 0;
  for (const Seat& seat : seats_) {
    bool in_hand = seat.is_occupied() && seat.player.state.is_active();
    active += in_hand ? 1 : 0;
    can_act += in_hand && !seat.player.state.is_all_in() ? 1 : 0;
  }
  // Betting follows only when at least two active seats are not all in; can_act counts those.
  return collect_bets(active >= 2 && can_act >= 2);
}

Result<std::uint64_t> Seats::bring_it_in(const TurnSummary& now) {
  if (!now.is_betting_complete()) return QVError::ActionIsntFinished;
  // The same rule from the summary's masks: active seats without the all-in bit.
  return collect_bets(now.count_active() >= 2 && bit_count(now.active & ~now.all_in) >= 2);
}

// Moves every seat's street bet into the returned sum and zeroes it; e.g. bets 100, 300 and 300
// return 700.
std::uint64_t Seats::collect_bets(bool betting_follows) {
  edited_ = true;
  std::uint64_t sum = 0;
  for (Seat& seat : seats_) {
    Player& player = seat.player;
    sum += player.bet;
    player.bet = 0;
    seat.last_acted_bet = 0;
    // Only active seats with chips behind go back to YetToAct; all-in seats keep their state.
    if (betting_follows && player.state.is_active() && player.chips > 0)
      player.state = PlayerState{PlayerState::YetToAct};
  }
  return sum;
}

// One "Seat i: " line per seat, each ending in a newline.
void Seats::append_to(std::string& out) const {
  for (std::size_t i = 0; i < seats_.size(); ++i) {
    out += "Seat ";
    append_decimal(out, i);
    out += ": ";
    seats_[i].append_to(out);
    out += '\n';
  }
}

std::string Seats::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
