// Betting limits and turn order: how much a seat may bet, and who acts.

#include <algorithm>
#include <array>
#include <limits>

#include "casino/table.hpp"
#include "games/street_spec.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

namespace {

// Clamps at the largest uint64 instead of wrapping.
constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

constexpr std::uint64_t less_or_zero(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// Occupied, in the hand, and with a seat number that fits a byte.
bool takes_part(const Seats& seats, std::size_t i) {
  return i <= 255 && seats[i].is_occupied() && seats[i].player.state.is_in_hand();
}

// Returns the first face-up card in dealing order; bring_in_seat skips a seat that has none.
std::optional<Card> first_face_up(const Seat& seat) {
  for (const DealtCard& dealt : seat.dealt)
    if (dealt.face_up) return dealt.card;
  return std::nullopt;
}

// The stud bring-in seat of third street: the lowest up card in stud high (ace high, ties to the
// lower suit), the highest in razz (ace low, ties to the higher suit).
std::optional<std::size_t> bring_in_seat(const Seats& seats, bool razz) {
  std::optional<std::size_t> chosen;
  int chosen_key = 0;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (!takes_part(seats, i)) continue;
    std::optional<Card> up = first_face_up(seats[i]);
    if (!up) continue;
    int rank = rank_value(up->rank());
    int suit = suit_value(up->suit());
    // Razz counts the ace as 1. A key is rank times 8 plus suit, negated in stud high, so a
    // stud-high 2 scores -(16 + suit) and beats a 3 at -(24 + suit).
    if (razz && rank == 14) rank = 1;
    // A larger key brings in.
    int key = razz ? rank * 8 + suit : -(rank * 8 + suit);
    if (!chosen || key > chosen_key) {
      chosen = i;
      chosen_key = key;
    }
  }
  return chosen;
}

}  // namespace

bool Table::big_bet_street() const {
  std::optional<StreetSpec> spec = street_spec(game_type, phase);
  // When the phase has no street spec, the big bet applies.
  return !spec || spec->uses_big_bet;
}

std::uint64_t Table::min_raise() const {
  if (structure == BettingStructure::FixedLimit) return big_bet_street() ? big_bet : small_bet;
  // Outside fixed limit, the step is last_raise, or the big blind when last_raise is 0.
  return last_raise != 0 ? last_raise : forced.big_blind;
}

std::uint64_t Table::smallest_raise_to() const {
  std::uint64_t m = min_raise();
  // This is a raise-to total: with street_bet 300 and a step of 200 it is 500, while a street_bet
  // of 40 against a step of 100 still gives 100.
  return street_bet < m ? m : saturating_add(street_bet, m);
}

std::uint64_t Table::max_raise_for(std::size_t seat) const {
  if (seat >= seats.size()) return 0;
  const Player& player = seats[seat].player;
  // The stack includes the chips already bet, so every bound is a raise-to total.
  std::uint64_t stack = saturating_add(player.chips, player.bet);
  switch (structure) {
    case BettingStructure::NoLimit:
      return stack;
    case BettingStructure::FixedLimit: {
      std::uint64_t size = big_bet_street() ? big_bet : small_bet;
      return std::min(stack, street_bet < size ? size : saturating_add(street_bet, size));
    }
    case BettingStructure::PotLimit: {
      std::uint64_t pot_now = pot;
      for (const Seat& s : seats) pot_now = saturating_add(pot_now, s.player.bet);
      if (in_preflop_set(phase)) pot_now = saturating_add(pot_now, blind_shortfall);
      std::uint64_t to_call = less_or_zero(street_bet, player.bet);
      // Pot limit raises to the bet plus the pot after calling. On a later street, with pot 100,
      // an opponent's 50 and nothing from this seat, that is 50 + 150 + 50 = 250.
      return std::min(stack, saturating_add(saturating_add(street_bet, pot_now), to_call));
    }
  }
  return stack;
}

// Outside fixed limit, a seat that has already acted may raise again only when the bet has grown
// by a full step since it last acted; yet-to-act and blind seats are exempt. Fixed limit stops at
// raise_cap. A seat whose largest total is below the smallest gets nullopt.
std::optional<std::pair<std::uint64_t, std::uint64_t>> Table::raise_bounds(std::size_t seat) const {
  if (structure != BettingStructure::FixedLimit && seat < seats.size()) {
    const Seat& s = seats[seat];
    PlayerState::Kind kind = s.player.state.kind();
    if (kind != PlayerState::YetToAct && kind != PlayerState::Blind &&
        less_or_zero(street_bet, s.last_acted_bet) < min_raise())
      return std::nullopt;
  }
  std::uint64_t smallest = smallest_raise_to();
  if (structure == BettingStructure::FixedLimit && raises_this_street >= raise_cap) return std::nullopt;
  std::uint64_t largest = max_raise_for(seat);
  if (smallest > largest) return std::nullopt;
  return std::pair{smallest, largest};
}

std::uint8_t Table::first_to_act_this_street() const {
  std::size_t n = seats.size();
  if (n == 0) return 0;
  auto after_button = [&] { return next_occupied_seat_after(seats, button, 1); };
  // Preflop with three or more occupied seats, action starts left of the big blind. With fewer, it
  // starts at the first occupied seat from the button on, and falls back to the button itself.
  if (in_preflop_set(phase)) {
    std::size_t occupied = 0;
    for (const Seat& seat : seats) occupied += seat.is_occupied() ? 1 : 0;
    if (occupied >= 3) return next_occupied_seat_after(seats, determine_big_blind(), 1);
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t i = (button + k) % n;
      if (seats[i].is_occupied()) return static_cast<std::uint8_t>(i);
    }
    return button;
  }
  if (is_flop_game(game_type)) return after_button();
  if (phase == GamePhase::Stud3rd) {
    std::optional<std::size_t> bring_in = bring_in_seat(seats, game_type == GameType::Razz);
    if (!bring_in) return after_button();
    // Third street opens with the next occupied seat after the bring-in.
    return next_occupied_seat_after(seats, static_cast<std::uint8_t>(*bring_in), 1);
  }
  if (phase >= GamePhase::Stud4th && phase <= GamePhase::Stud7th)
    return best_visible_hand_seat(game_type == GameType::Razz).value_or(after_button());
  return after_button();
}

std::uint8_t Table::seat_to_act() const {
  // Stud streets after the preflop set are recomputed on every call. Otherwise the cached seat
  // answers when it is current, then the cached summary while the seats are unedited, and only
  // then a fresh summary.
  if (is_stud_game(game_type) && !in_preflop_set(phase)) return seat_to_act_in_stud();
  if (to_act_is_current()) return to_act_.seat;
  if (!seats.edited()) return seat_to_act(turn_);
  return seat_to_act(TurnSummary::of(seats));
}

void Table::find_seat_to_act() {
  std::uint8_t seat = 0;
  std::uint64_t key = turn_key();
  if (is_stud_game(game_type) && !in_preflop_set(phase)) {
    seat = seat_to_act_in_stud();
  } else if (turn_.seat_count != 0) {
    SeatToAct& a = to_act_;
    // The game type, phase and button, and the occupied seats and seat count of the reading: at
    // most 16 seats, so that the occupied fit in 16 bits. Never 0, as there are seats.
    std::uint64_t opening_key = (key & 0xFFFFFF) << 32 | std::uint64_t{turn_.seat_count} << 16 | turn_.occupied;
    // The opening seat is recomputed only when this key changes, so ordinary actions reuse it.
    if (a.opening_key != opening_key) {
      a.opening = static_cast<std::uint8_t>(opening_seat(turn_));
      a.opening_key = opening_key;
    }
    // When no next actor is found, the opening seat itself is returned.
    seat = static_cast<std::uint8_t>(turn_.next_to_act(a.opening).value_or(a.opening));
  }
  to_act_.key = key;
  to_act_.seat = seat;
}

std::uint8_t Table::seat_to_act(const TurnSummary& s) const {
  if (is_stud_game(game_type) && !in_preflop_set(phase)) return seat_to_act_in_stud();
  if (s.seat_count == 0) return 0;
  std::uint32_t first = opening_seat(s);
  return static_cast<std::uint8_t>(s.next_to_act(first).value_or(first));
}

// The same rules as first_to_act_this_street, read from the bit sets.
std::uint32_t Table::opening_seat(const TurnSummary& s) const {
  std::uint32_t b = button;
  if (in_preflop_set(phase)) {
    if (bit_count(s.occupied) >= 3) return *s.next_occupied_after(big_blind_of_three_or_more(s));
    return s.first_at_or_after(s.occupied, s.wrap(b)).value_or(b);
  }
  // Postflop, a summary with no occupied seats answers the wrapped seat after the button;
  // otherwise it answers the first occupied seat after the button.
  return s.occupied == 0 ? s.wrap(b + 1) : *s.next_occupied_after(s.wrap(b));
}

std::uint8_t Table::seat_to_act_in_stud() const {
  std::uint8_t first = first_to_act_this_street();
  Result<std::uint8_t> next = seats.next_to_act(first);
  // If the seats give no next actor, the first seat of the street is returned.
  return next ? *next : first;
}

// Ranks are counted by their low four bits. Four of a kind scores 700,000,000, three 600,000,000,
// two pair 200,000,000 and a pair 100,000,000. The first four values then fill base-100 places, so
// 13, 13, 9 give 100,000,000 + 13,000,000 + 130,000 + 900 = 113,130,900.
std::uint64_t Table::visible_strength(std::span<const std::uint8_t> values) {
  std::array<int, 16> counts{};
  for (std::uint8_t v : values) ++counts[v & 15u];
  int most = 0;
  int pairs = 0;
  for (int c : counts) {
    most = std::max(most, c);
    pairs += c == 2 ? 1 : 0;
  }
  std::uint64_t strength = most == 4   ? 700'000'000
                           : most == 3 ? 600'000'000
                           : most == 2 ? (pairs >= 2 ? 200'000'000 : 100'000'000)
                                       : 0;
  constexpr std::array<std::uint64_t, 4> kPlace = {1'000'000, 10'000, 100, 1};
  for (std::size_t i = 0; i < values.size() && i < kPlace.size(); ++i) strength += values[i] * kPlace[i];
  return strength;
}

std::optional<std::uint8_t> Table::best_visible_hand_seat(bool lowball) const {
  // Sets how many face-up cards each street reads: 1 on third street, 4 from sixth street on, and
  // 7 in any other phase.
  std::size_t limit = 7;
  switch (phase) {
    case GamePhase::Stud3rd:
      limit = 1;
      break;
    case GamePhase::Stud4th:
      limit = 2;
      break;
    case GamePhase::Stud5th:
      limit = 3;
      break;
    case GamePhase::Stud6th:
    case GamePhase::Stud7th:
      limit = 4;
      break;
    default:
      break;
  }
  std::optional<std::uint8_t> best;
  std::uint64_t best_key = 0;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (!takes_part(seats, i)) continue;
    std::array<std::uint8_t, 7> values{};
    std::size_t count = 0;
    for (const DealtCard& dealt : seats[i].dealt) {
      if (!dealt.face_up || count >= limit) continue;
      std::uint8_t rank = rank_value(dealt.card.rank());
      // In razz an ace reads 1; a rank that is not real reads 0.
      values[count++] = lowball && rank == 14 ? 1 : (is_real_rank(dealt.card.rank()) ? rank : 0);
    }
    if (count == 0) continue;
    // Descending, by insertion: at most seven values.
    for (std::size_t a = 1; a < count; ++a)
      for (std::size_t b = a; b > 0 && values[b - 1] < values[b]; --b) std::swap(values[b - 1], values[b]);
    std::uint64_t strength = visible_strength(std::span<const std::uint8_t>(values.data(), count));
    // Complementing makes the weakest visible cards win in razz. Because the comparison is strict,
    // ties keep the earlier seat.
    std::uint64_t key = lowball ? ~strength : strength;
    if (!best || key > best_key) {
      best = static_cast<std::uint8_t>(i);
      best_key = key;
    }
  }
  return best;
}

}  // namespace quorbind
