#include "casino/turn_summary.hpp"

#include <algorithm>
#include <initializer_list>

#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

// The sets are kept as 16-bit fields of two words, seat i at bit i of its field: the field of a
// set is its place in this list.
enum SetField : std::uint32_t {
  kActive,
  kAllIn,
  kTurnState,  // not all in, folded or out
  kPending,
  kBettor,
  kHasChips,
  kNoBet,
  kOccupied,
};

constexpr std::uint64_t field_bit(SetField field) { return std::uint64_t{1} << (16 * (field % 4)); }
constexpr std::uint64_t field_of(std::uint64_t word, SetField field) { return word >> (16 * (field % 4)) & 0xFFFF; }

// The bits of the sets a player state puts a seat in, for each of the two words.
constexpr std::array<std::array<std::uint64_t, 2>, PlayerState::kVariantCount> kStateFields = [] {
  std::array<std::array<std::uint64_t, 2>, PlayerState::kVariantCount> table{};
  for (int k = 0; k < PlayerState::kVariantCount; ++k) {
    PlayerState state{static_cast<PlayerState::Kind>(k)};
    auto is_one_of = [&](std::initializer_list<PlayerState::Kind> kinds) {
      return std::find(kinds.begin(), kinds.end(), state.kind()) != kinds.end();
    };
    auto put = [&](SetField field, bool member) { table[k][field / 4] |= member ? field_bit(field) : 0; };
    put(kActive, state.is_active());
    put(kAllIn, state.is_all_in());
    put(kTurnState, !is_one_of({PlayerState::AllIn, PlayerState::Fold, PlayerState::Out}));
    put(kPending, is_one_of({PlayerState::YetToAct, PlayerState::Blind}));
    put(kBettor, is_one_of({PlayerState::Blind, PlayerState::Bet, PlayerState::Raise, PlayerState::ReRaise,
                            PlayerState::AllIn}));
    put(kOccupied, true);
  }
  return table;
}();

constexpr std::uint64_t kEveryField = 0x0001000100010001ull;

// The seat's bits in the two words of sets, at bit 0 of each field, as if it were occupied.
// Without branches: the states, stacks and bets vary from action to action.
std::array<std::uint64_t, 2> memberships(const Player& p) {
  const std::array<std::uint64_t, 2>& state = kStateFields[p.state.kind()];
  return {state[0], state[1] | static_cast<std::uint64_t>(p.chips != 0) * field_bit(kHasChips) |
                        static_cast<std::uint64_t>(p.bet == 0) * field_bit(kNoBet)};
}

}  // namespace

void TurnSummary::compare_bets(const Seats& seats, std::uint64_t most) {
  std::uint32_t at = 0;
  for (std::uint32_t i = 0; i < seat_count; ++i) at |= static_cast<std::uint32_t>(seats[i].player.bet == most) << i;
  top = most;
  at_top_ = at;
  mark_top();
}

void TurnSummary::mark_top() {
  // Every seat not at the top is below it.
  under_top = occupied & ~at_top_;
  aggressor = top > 0 ? at_top_ & bettor : 0;
}

TurnSummary TurnSummary::of(const Seats& seats) {
  ensure(seats.size() <= 16, "a turn summary reads at most 16 seats");
  TurnSummary s;
  s.seat_count = static_cast<std::uint32_t>(seats.size());
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::uint64_t seated = 0;
  std::uint64_t most = 0;
  std::uint32_t at_most = 0;
  for (std::uint32_t i = 0; i < s.seat_count; ++i) {
    const Player& player = seats[i].player;
    std::array<std::uint64_t, 2> bits = memberships(player);
    first |= bits[0] << i;
    second |= bits[1] << i;
    seated |= static_cast<std::uint64_t>(seats[i].is_occupied()) << i;
    // The seats whose bet is the largest so far.
    std::uint32_t bit = 1u << i;
    at_most = player.bet > most ? bit : player.bet == most ? at_most | bit : at_most;
    most = std::max(most, player.bet);
  }
  // Empty seats belong to no set.
  std::array<std::uint64_t, 2> fields = {first & seated * kEveryField, second & seated * kEveryField};
  auto set = [&](SetField field) { return static_cast<std::uint32_t>(field_of(fields[field / 4], field)); };
  s.occupied = set(kOccupied);
  s.active = set(kActive);
  s.all_in = set(kAllIn);
  s.turn_state_ = set(kTurnState);
  s.pending = set(kPending);
  s.bettor = set(kBettor);
  s.has_chips = set(kHasChips);
  s.no_bet = set(kNoBet);
  s.derive_may_take_turn();
  s.top = most;
  s.at_top_ = at_most;
  s.mark_top();
  return s;
}

void TurnSummary::collect_bets() {
  no_bet = occupied;
  if (count_active() >= 2 && std::popcount(active & ~all_in) >= 2) {
    // The active seats with chips go back to YetToAct: active, pending and free to take a turn.
    std::uint32_t waiting = active & has_chips;
    all_in &= ~waiting;
    bettor &= ~waiting;
    turn_state_ |= waiting;
    pending |= waiting;
  }
  derive_may_take_turn();
  top = 0;
  at_top_ = seat_count < 32 ? (1u << seat_count) - 1 : ~0u;
  mark_top();
}

void TurnSummary::reread_seat(const Seats& seats, std::uint32_t seat) {
  ensure(seat < seat_count, "a reread seat belongs to the seats read");
  const Player& player = seats[seat].player;
  const std::array<std::uint64_t, 2>& state = kStateFields[player.state.kind()];
  std::uint32_t bit = 1u << seat;
  // An action leaves the seat's occupancy as it was read.
  std::uint32_t seated = occupied & bit;
  auto put = [&](std::uint32_t& set, bool member) { set = (set & ~bit) | (member ? seated : 0); };
  auto in_state = [&](SetField field) { return field_of(state[field / 4], field) != 0; };
  put(active, in_state(kActive));
  put(all_in, in_state(kAllIn));
  put(turn_state_, in_state(kTurnState));
  put(pending, in_state(kPending));
  put(bettor, in_state(kBettor));
  put(has_chips, player.chips != 0);
  put(no_bet, player.bet == 0);
  derive_may_take_turn();
  // Only this seat's bet can have moved the top.
  std::uint64_t bet = player.bet;
  if (bet > top) {
    top = bet;
    at_top_ = bit;
  } else if (bet == top) {
    at_top_ |= bit;
  } else if (at_top_ == bit) {
    // The seat held the top alone and has gone below it: the top is another seat's bet.
    std::uint64_t most = 0;
    for (std::uint32_t i = 0; i < seat_count; ++i) most = std::max(most, seats[i].player.bet);
    compare_bets(seats, most);
    return;
  } else {
    at_top_ &= ~bit;
  }
  mark_top();
}

}  // namespace quorbind
