// Building a table, the rules of seat order, and the table's text.

#include "casino/table.hpp"

#include <utility>

#include "casino/decimal.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

Result<Table> Table::from_seats(Seats seats, ForcedBets forced) {
  // The size is checked before anything is built, so an oversized list creates no table and no
  // log.
  if (seats.size() > kMaxTableSeats) return QVError::TooManyPlayers;
  Table table;
  // The id is made first, so the TableOpen entry, the first in the log, carries it.
  table.id = Uuid::new_v4();
  table.record(TableAction::table_open, table.id);
  table.deck = Cards::deck();
  for (std::size_t i = 0; i < seats.size(); ++i) {
    Seat& seat = seats[i];
    if (!seat.is_occupied()) continue;
    auto number = static_cast<std::uint8_t>(i);
    table.record(TableAction::player_seated, number, seat.player.id);
    // A seat that already holds cards has them removed from the deck so that no card exists twice;
    // they are logged as Dealt.
    if (!seat.has_cards()) continue;
    Cards held = Cards::from(std::span<const Card>(seat.cards.cards));
    for (Card card : held) table.deck.remove(card);
    table.record(TableAction::dealt, number, held.bard().bits);
  }
  std::size_t slots = hole_card_slots(GameType::NoLimitHoldem);
  for (Seat& seat : seats)
    if (seat.is_occupied() && !seat.has_cards() && seat.cards.size() != slots) seat.cards = BoxedCards::blanks(slots);
  table.seats = std::move(seats);
  // The chips the seats bring: what the audit expects until the first hand counts them again.
  Result<std::uint64_t> counted = table.chip_total();
  if (!counted) return counted.error();
  table.chips_at_start = *counted;
  table.forced = forced;
  table.game_type = GameType::NoLimitHoldem;
  table.structure = betting_structure(table.game_type);
  table.name = std::string(game_type_display(table.game_type)) + " Table";
  return table;
}

std::uint8_t Table::next_occupied_seat_after(const Seats& seats, std::uint8_t start, std::uint64_t nth) {
  std::size_t n = seats.size();
  if (n == 0) return 0;
  // The walk visits start + 1, start + 2, ... round the table and ends on start itself.
  std::size_t first = start + 1u < n ? start + 1u : (start + 1u) % n;
  // Seats past 255 never count, since their numbers do not fit the return byte.
  auto counts = [&](std::size_t i) { return i <= 255 && seats[i].is_occupied(); };
  std::uint64_t occupied = 0;
  for (std::size_t i = 0; i < n; ++i) occupied += counts(i) ? 1 : 0;
  if (occupied == 0) {
    // With no occupied seat, it steps nth seats from start: 6 seats, start 4 and nth 3 give seat
    // 1.
    std::uint64_t wrapped = (start % n + nth % n) % n;
    return wrapped <= 255 ? static_cast<std::uint8_t>(wrapped) : 0;
  }
  // nth is reduced by the occupied count: with 3 occupied seats, nth 5 gives entry 1, the second
  // occupied seat after start.
  std::uint64_t entry = nth - 1 < occupied ? nth - 1 : (nth - 1) % occupied;
  std::size_t i = first;
  // One lap visits every seat once and ends on start, so start is returned when it is the only
  // occupied seat.
  for (std::size_t k = 0; k < n; ++k) {
    if (counts(i)) {
      if (entry == 0) return static_cast<std::uint8_t>(i);
      --entry;
    }
    if (++i == n) i = 0;
  }
  return 0;
}

std::uint8_t Table::determine_small_blind() const { return blind_seats(turn()).first; }

std::uint8_t Table::determine_big_blind() const { return blind_seats(turn()).second; }

std::pair<std::uint8_t, std::uint8_t> Table::blind_seats(const TurnSummary& s) const {
  if (s.seat_count == 0) return {0, 0};
  std::uint32_t b = button;
  // With three or more occupied seats, the small blind is the seat after the button, whether or
  // not it is occupied.
  if (bit_count(s.occupied) >= 3) {
    // The small blind's seat may be empty: a dead small blind.
    return {static_cast<std::uint8_t>(s.wrap(b + 1)), static_cast<std::uint8_t>(big_blind_of_three_or_more(s))};
  }
  // With one or two occupied seats, the first occupied seat from the button itself posts the small
  // blind, so heads-up an occupied button posts it.
  std::optional<std::uint32_t> small = s.first_at_or_after(s.occupied, s.wrap(b));
  // With no occupied seat, the blinds fall on the button and the seat after it.
  if (!small) return {button, static_cast<std::uint8_t>(s.wrap(b + 1))};
  return {static_cast<std::uint8_t>(*small), static_cast<std::uint8_t>(*s.next_occupied_after(*small))};
}

namespace {

// Adds the player's stack and bet to `total`; returns how many times the sum wrapped (0 to 2).
unsigned add_chips_of(const Player& player, std::uint64_t& total) {
  // Each addition that wraps past 2^64 - 1 is counted, and the wrapped total is kept; callers act
  // only on the count.
  unsigned wraps = __builtin_add_overflow(total, player.chips, &total);
  return wraps + __builtin_add_overflow(total, player.bet, &total);
}

}  // namespace

Result<std::uint64_t> Table::chip_total() const {
  std::uint64_t total = pot;
  unsigned wraps = 0;
  for (const Seat& seat : seats)
    if (seat.is_occupied()) wraps += add_chips_of(seat.player, total);
  // Any wrap means the true sum does not fit, even if the wrapped total looks plausible.
  if (wraps != 0) return QVError::TableFull;
  return total;
}

Result<std::uint64_t> Table::chip_total_with(const Player& newcomer) const {
  Result<std::uint64_t> total = chip_total();
  // The newcomer's stack and bet are added to the total, and one more wrap gives TableFull.
  if (total && add_chips_of(newcomer, *total) != 0) return QVError::TableFull;
  return total;
}

void Table::append_to(std::string& out) const {
  out += "Table: ";
  out += name;
  out += " [";
  id.append_to(out);
  out += "]\nGame: ";
  out += game_type_debug(game_type);
  out += "\nPhase: ";
  out += game_phase_debug(phase);
  out += "\nDealer Position: ";
  append_decimal(out, button);
  out += "\nBoard: ";
  board.append_to(out);
  out += '\n';
  // The pot line is printed only for a nonzero pot.
  if (pot != 0) {
    out += "Pot Size: ";
    append_decimal(out, pot);
    out += '\n';
  }
  seats.append_to(out);
}

std::string Table::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
