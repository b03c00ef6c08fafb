#include "casino/turn_summary.hpp"

#include <algorithm>

#include "util/bit_count.hpp"
#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

// A full reading gathers the sets as 16-bit fields of two words, seat i at bit i of its field,
// so that each seat adds its memberships with two shifts: the field of a set is its place in this
// list.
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
    std::uint8_t sets = TurnSummary::kStateSets[k];
    auto put = [&](SetField field, std::uint8_t flag) {
      table[k][field / 4] |= (sets & flag) != 0 ? field_bit(field) : 0;
    };
    put(kActive, TurnSummary::kInActive);
    put(kAllIn, TurnSummary::kInAllIn);
    put(kTurnState, TurnSummary::kInTurnState);
    put(kPending, TurnSummary::kInPending);
    put(kBettor, TurnSummary::kInBettor);
    table[k][kOccupied / 4] |= field_bit(kOccupied);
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

void TurnSummary::find_top(const Seats& seats) {
  std::uint64_t most = 0;
  for (std::uint32_t i = 0; i < seat_count; ++i) most = std::max(most, seats[i].player.bet);
  std::uint32_t at = 0;
  for (std::uint32_t i = 0; i < seat_count; ++i) at |= static_cast<std::uint32_t>(seats[i].player.bet == most) << i;
  top = most;
  at_top_ = at;
  mark_top();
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
  if (count_active() >= 2 && bit_count(active & ~all_in) >= 2) {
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

}  // namespace quorbind
