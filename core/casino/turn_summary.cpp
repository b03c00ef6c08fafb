#include "casino/turn_summary.hpp"

#include <algorithm>
#include <initializer_list>

#include "util/internal_failure.hpp"

namespace quorbind {

namespace {

// The bits of a seat's membership byte.
enum SeatBit : std::uint8_t {
  kActiveBit = 1,
  kAllInBit = 2,
  kTurnStateBit = 4,  // not all in, folded or out
  kPendingBit = 8,
  kBettorBit = 16,
  kChipsBit = 32,
  kNoBetBit = 64,
  kOccupiedBit = 128,
};

// The membership bits each player state gives.
constexpr std::array<std::uint8_t, PlayerState::kVariantCount> kStateBits = [] {
  std::array<std::uint8_t, PlayerState::kVariantCount> table{};
  for (int k = 0; k < PlayerState::kVariantCount; ++k) {
    PlayerState state{static_cast<PlayerState::Kind>(k)};
    auto is_one_of = [&](std::initializer_list<PlayerState::Kind> kinds) {
      return std::find(kinds.begin(), kinds.end(), state.kind()) != kinds.end();
    };
    int bits = 0;
    bits |= state.is_active() ? kActiveBit : 0;
    bits |= state.is_all_in() ? kAllInBit : 0;
    bits |= is_one_of({PlayerState::AllIn, PlayerState::Fold, PlayerState::Out}) ? 0 : kTurnStateBit;
    bits |= is_one_of({PlayerState::YetToAct, PlayerState::Blind}) ? kPendingBit : 0;
    bits |=
        is_one_of({PlayerState::Blind, PlayerState::Bet, PlayerState::Raise, PlayerState::ReRaise, PlayerState::AllIn})
            ? kBettorBit
            : 0;
    table[k] = static_cast<std::uint8_t>(bits);
  }
  return table;
}();

// Bit `b` of every byte of the word, byte i giving bit i.
constexpr std::uint32_t gather_bit(std::uint64_t lanes, std::uint8_t b) {
  std::uint64_t low_bits = (lanes >> std::countr_zero(b)) & 0x0101010101010101ull;
  return static_cast<std::uint32_t>((low_bits * 0x0102040810204080ull) >> 56);
}

// The seat's membership byte, without branches: the states, stacks and bets vary from action
// to action.
std::uint64_t membership(const Seat& seat) {
  const Player& p = seat.player;
  std::uint64_t bits = kStateBits[p.state.kind()] | kOccupiedBit;
  bits |= static_cast<std::uint64_t>(p.chips != 0) * kChipsBit;
  bits |= static_cast<std::uint64_t>(p.bet == 0) * kNoBetBit;
  return bits * static_cast<std::uint64_t>(seat.is_occupied());
}

}  // namespace

void TurnSummary::gather_sets() {
  bool two_lanes = seat_count > 8;
  auto set = [&](std::uint8_t b) { return gather_bit(lanes_[0], b) | (two_lanes ? gather_bit(lanes_[1], b) << 8 : 0); };
  occupied = set(kOccupiedBit);
  active = set(kActiveBit);
  all_in = set(kAllInBit);
  has_chips = set(kChipsBit);
  no_bet = set(kNoBetBit);
  may_take_turn = set(kTurnStateBit) & (has_chips | no_bet);
  pending = set(kPendingBit);
  bettor = set(kBettorBit);
}

void TurnSummary::compare_bets(const Seats& seats) {
  // One pass: the seats at the largest bet so far, restarted by every larger bet. Every other
  // seat is below the top.
  std::uint64_t most = 0;
  std::uint32_t at = 0;
  for (std::uint32_t i = 0; i < seat_count; ++i) {
    std::uint64_t bet = seats[i].player.bet;
    std::uint32_t above = 0u - static_cast<std::uint32_t>(bet > most);
    std::uint32_t level = static_cast<std::uint32_t>(bet == most) << i;
    at = (at & ~above) | (above & 1u << i) | level;
    most = std::max(most, bet);
  }
  top = most;
  under_top = occupied & ~at;
  aggressor = most > 0 ? at & bettor : 0;
}

TurnSummary TurnSummary::of(const Seats& seats) {
  ensure(seats.size() <= 16, "a turn summary reads at most 16 seats");
  TurnSummary s;
  s.seat_count = static_cast<std::uint32_t>(seats.size());
  // Two loops keep each lane in a register.
  std::uint32_t low_seats = std::min(s.seat_count, 8u);
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  for (std::uint32_t i = 0; i < low_seats; ++i) low |= membership(seats[i]) << (8 * i);
  for (std::uint32_t i = 8; i < s.seat_count; ++i) high |= membership(seats[i]) << (8 * (i - 8));
  s.lanes_ = {low, high};
  s.gather_sets();
  s.compare_bets(seats);
  return s;
}

void TurnSummary::reread_seat(const Seats& seats, std::uint32_t seat) {
  ensure(seat < seat_count && seats.size() == seat_count, "a reread seat belongs to the seats read");
  std::uint32_t shift = 8 * (seat % 8);
  std::uint64_t& lane = lanes_[seat / 8];
  lane = (lane & ~(std::uint64_t{0xFF} << shift)) | membership(seats[seat]) << shift;
  gather_sets();
  compare_bets(seats);
}

std::optional<std::uint32_t> TurnSummary::next_to_act(std::uint32_t from) const {
  if (seat_count == 0) return std::nullopt;
  std::uint32_t start = from;
  if (aggressor != 0) start = static_cast<std::uint32_t>(std::countr_zero(aggressor)) + 1;
  if (start >= seat_count) start = start == seat_count ? 0 : start % seat_count;
  std::uint32_t wanted = may_take_turn & (pending | (pending == 0 ? under_top : 0));
  if (auto found = first_at_or_after(wanted, start)) return found;
  return first_at_or_after(may_take_turn, start);
}

}  // namespace quorbind
