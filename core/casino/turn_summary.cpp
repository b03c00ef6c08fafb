#include "casino/turn_summary.hpp"

#include <algorithm>
#include <array>

#include "util/internal_failure.hpp"

namespace quorbind {

TurnSummary TurnSummary::of(const Seats& seats) {
  ensure(seats.size() <= 16, "a turn summary reads at most 16 seats");
  TurnSummary s;
  s.seat_count = static_cast<std::uint32_t>(seats.size());
  // One pass reads each seat; the comparisons with the current bet follow on the copies.
  std::array<std::uint64_t, 16> bets{};
  std::uint32_t bettor = 0;  // occupied in a state that bets: blind, bet, raise, re-raise, all in
  std::uint64_t top = 0;
  for (std::uint32_t i = 0; i < s.seat_count; ++i) {
    const Seat& seat = seats[i];
    const Player& p = seat.player;
    bets[i] = p.bet;
    top = std::max(top, p.bet);
    if (!seat.is_occupied()) continue;
    std::uint32_t bit = 1u << i;
    PlayerState::Kind kind = p.state.kind();
    s.occupied |= bit;
    if (kind == PlayerState::YetToAct || kind == PlayerState::Blind) s.pending |= bit;
    if (kind != PlayerState::AllIn && kind != PlayerState::Fold && kind != PlayerState::Out &&
        (p.chips > 0 || p.bet == 0))
      s.may_take_turn |= bit;
    if (kind == PlayerState::Blind || kind == PlayerState::Bet || kind == PlayerState::Raise ||
        kind == PlayerState::ReRaise || kind == PlayerState::AllIn)
      bettor |= bit;
  }
  for (std::uint32_t i = 0; i < s.seat_count; ++i) {
    std::uint32_t bit = 1u << i;
    if (bets[i] < top && (s.occupied & bit) != 0) s.under_top |= bit;
    if (top > 0 && bets[i] == top && (bettor & bit) != 0) s.aggressor |= bit;
  }
  return s;
}

std::optional<std::uint32_t> TurnSummary::next_to_act(std::uint32_t from) const {
  if (seat_count == 0) return std::nullopt;
  std::uint32_t start = from;
  if (aggressor != 0) start = static_cast<std::uint32_t>(std::countr_zero(aggressor)) + 1;
  if (start >= seat_count) start %= seat_count;
  std::uint32_t wanted = may_take_turn & (pending | (pending == 0 ? under_top : 0));
  if (auto found = first_at_or_after(wanted, start)) return found;
  return first_at_or_after(may_take_turn, start);
}

}  // namespace quorbind
