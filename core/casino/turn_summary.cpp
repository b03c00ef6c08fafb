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

void TurnSummary::spread_sets() {
  auto set = [&](SetField field) { return static_cast<std::uint32_t>(field_of(fields_[field / 4], field)); };
  occupied = set(kOccupied);
  active = set(kActive);
  all_in = set(kAllIn);
  has_chips = set(kHasChips);
  no_bet = set(kNoBet);
  may_take_turn = set(kTurnState) & (has_chips | no_bet);
  pending = set(kPending);
  bettor = set(kBettor);
}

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
  s.fields_ = {first & seated * kEveryField, second & seated * kEveryField};
  s.spread_sets();
  s.top = most;
  s.at_top_ = at_most;
  s.mark_top();
  return s;
}

void TurnSummary::collect_bets() {
  std::uint64_t no_bet_now = static_cast<std::uint64_t>(occupied) * field_bit(kNoBet);
  fields_[kNoBet / 4] |= no_bet_now;
  if (count_active() >= 2 && std::popcount(active & ~all_in) >= 2) {
    // The seats going back to YetToAct take that state's sets in place of their old state's.
    auto waiting = static_cast<std::uint64_t>(active & has_chips);
    constexpr std::array<std::uint64_t, 2> kStateSets = {
        field_bit(kActive) | field_bit(kAllIn) | field_bit(kTurnState) | field_bit(kPending), field_bit(kBettor)};
    const std::array<std::uint64_t, 2>& yet_to_act = kStateFields[PlayerState::YetToAct];
    for (std::size_t w = 0; w < 2; ++w)
      fields_[w] = (fields_[w] & ~(kStateSets[w] * waiting)) | (yet_to_act[w] & kStateSets[w]) * waiting;
  }
  spread_sets();
  top = 0;
  at_top_ = seat_count < 32 ? (1u << seat_count) - 1 : ~0u;
  mark_top();
}

void TurnSummary::reread_seat(const Seats& seats, std::uint32_t seat) {
  ensure(seat < seat_count && seats.size() == seat_count, "a reread seat belongs to the seats read");
  std::array<std::uint64_t, 2> bits = memberships(seats[seat].player);
  std::uint64_t seated = static_cast<std::uint64_t>(seats[seat].is_occupied());
  for (std::size_t w = 0; w < 2; ++w)
    fields_[w] = (fields_[w] & ~(kEveryField << seat)) | (bits[w] & seated * kEveryField) << seat;
  spread_sets();
  // Only this seat's bet can have moved the top.
  std::uint64_t bet = seats[seat].player.bet;
  std::uint32_t bit = 1u << seat;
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
