#include "casino/turn_summary.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

constexpr std::uint32_t kinds(std::initializer_list<PlayerState::Kind> list) {
  std::uint32_t set = 0;
  for (PlayerState::Kind kind : list) set |= 1u << kind;
  return set;
}

constexpr std::uint32_t kPendingKinds = kinds({PlayerState::YetToAct, PlayerState::Blind});
constexpr std::uint32_t kNoTurnKinds = kinds({PlayerState::AllIn, PlayerState::Fold, PlayerState::Out});
constexpr std::uint32_t kBettingKinds =
    kinds({PlayerState::Blind, PlayerState::Bet, PlayerState::Raise, PlayerState::ReRaise, PlayerState::AllIn});

}  // namespace

TurnSummary TurnSummary::of(const Seats& seats) {
  ensure(seats.size() <= 16, "a turn summary reads at most 16 seats");
  TurnSummary s;
  s.seat_count = static_cast<std::uint32_t>(seats.size());
  // One pass reads each seat, without branches on the states (they vary from action to action);
  // the comparisons with the current bet follow on the copies.
  std::array<std::uint64_t, 16> bets{};
  std::uint32_t bettor = 0;
  std::uint64_t top = 0;
  for (std::uint32_t i = 0; i < s.seat_count; ++i) {
    const Seat& seat = seats[i];
    const Player& p = seat.player;
    bets[i] = p.bet;
    top = std::max(top, p.bet);
    std::uint32_t bit = static_cast<std::uint32_t>(seat.is_occupied()) << i;
    std::uint32_t kind = 1u << p.state.kind();
    bool has_turn = (kind & kNoTurnKinds) == 0 && (static_cast<int>(p.chips > 0) | static_cast<int>(p.bet == 0)) != 0;
    s.occupied |= bit;
    s.pending |= (kind & kPendingKinds) != 0 ? bit : 0;
    s.may_take_turn |= has_turn ? bit : 0;
    bettor |= (kind & kBettingKinds) != 0 ? bit : 0;
  }
  for (std::uint32_t i = 0; i < s.seat_count; ++i) {
    std::uint32_t bit = 1u << i;
    s.under_top |= bets[i] < top ? bit & s.occupied : 0;
    s.aggressor |= top > 0 && bets[i] == top ? bit & bettor : 0;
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
