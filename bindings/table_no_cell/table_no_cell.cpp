// Python class TableNoCell.

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "casino/session/heads_up_table.hpp"
#include "casino/session/plain_table.hpp"
#include "glue/class_def.hpp"
#include "table_no_cell/plain_tables.hpp"

namespace quorbind::py {

// Defined outside the anonymous namespace because plain_tables.hpp declares it for
// PokerSession.heads_up as well. Empty optionals take the defaults: with stacks=(500, 2000) and no
// names, seat 0 is A with 500 chips and seat 1 is B with 2000.
Result<Table> heads_up_from(ForcedBets forced, std::optional<std::tuple<std::uint64_t, std::uint64_t>> stacks,
                            std::optional<std::tuple<std::string, std::string>> names) {
  auto [first_stack, second_stack] = stacks.value_or(std::tuple<std::uint64_t, std::uint64_t>{1000, 1000});
  // names is moved before value_or, so the given strings are moved into the table instead of being
  // copied.
  auto [first_name, second_name] = std::move(names).value_or(std::tuple<std::string, std::string>{"A", "B"});
  return heads_up_table(forced, first_stack, second_stack, std::move(first_name), std::move(second_name));
}

namespace {

constexpr std::string_view kDoc =
    "A No Limit Hold'em table built from plain seats, in the state a new table has; hand it to\n"
    "PokerSession to play it. At most 16 seats.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import ForcedBets, TableNoCell\n"
    "    >>> table = TableNoCell.heads_up(ForcedBets(50, 100))\n"
    "    >>> table, table.determine_small_blind(), table.determine_big_blind()\n"
    "    (TableNoCell(seats=2), 0, 1)\n";

// plain_table builds the table from the given seats. Any refusal it makes, such as more than 16
// seats or chips summing past 2**64 - 1, is passed on as the error.
Result<TableNoCell> nlh_from_seats(const SeatsNoCell& seats, ForcedBets forced) {
  Result<Table> table = plain_table(seats.seats, forced);
  if (!table) return table.error();
  return TableNoCell{std::move(table).value()};
}
// Follows the same path as PokerSession.heads_up, except that the table is wrapped in TableNoCell
// instead of a session.
Result<TableNoCell> heads_up(ForcedBets forced, std::optional<std::tuple<std::uint64_t, std::uint64_t>> stacks,
                             std::optional<std::tuple<std::string, std::string>> names) {
  Result<Table> table = heads_up_from(forced, std::move(stacks), std::move(names));
  if (!table) return table.error();
  return TableNoCell{std::move(table).value()};
}
// Counts above 255 would read 0 here, but nlh_from_seats refuses more than 16 seats.
std::uint8_t seat_count(const TableNoCell& t) { return seat_count_u8(t.table.seats.size()); }
// Built from the const table's seats, which makes a copy, so changing the result leaves the table
// as it was.
SeatsNoCell seats(const TableNoCell& t) { return SeatsNoCell{t.table.seats}; }
// Both blind seats follow from the button. For the heads-up table the docstring shows small blind
// 0 and big blind 1.
std::uint8_t determine_small_blind(const TableNoCell& t) { return t.table.determine_small_blind(); }
std::uint8_t determine_big_blind(const TableNoCell& t) { return t.table.determine_big_blind(); }
// Forwards to the static core function over this table's seats, counting n occupied seats
// clockwise from start. n is 64-bit, while the seat it returns fits in a byte.
std::uint8_t next_occupied_seat_after(const TableNoCell& t, std::uint8_t start, std::uint64_t n) {
  return Table::next_occupied_seat_after(t.table.seats, start, n);
}
// A heads-up table shows as TableNoCell(seats=2).
std::string to_repr(const TableNoCell& t) {
  return "TableNoCell(seats=" + std::to_string(seat_count_u8(t.table.seats.size())) + ")";
}

const glue::ClassDef<TableNoCell> table_no_cell_class{
    "TableNoCell",
    kDoc,
    {
        glue::static_method<&nlh_from_seats>("nlh_from_seats", {"seats", "forced"},
                                             "A table of copies of the seats with the forced bets; a seat whose "
                                             "player has no name is empty and out of every hand; more than 16 "
                                             "seats, or chips that add up beyond 2**64 - 1, are refused."),
        glue::static_method<&heads_up>("heads_up", {"forced", "stacks=...", "names=..."},
                                       "A two-player table: seat 0 gets the first stack and name, seat 1 the "
                                       "second (stacks 1000 and 1000, names 'A' and 'B' unless given); the "
                                       "button is seat 0. Stacks that add up beyond 2**64 - 1 are refused."),
        glue::method<&seat_count>("seat_count", "The number of seats."),
        glue::method<&seats>("seats", "A copy of the seats as they stand."),
        glue::method<&determine_small_blind>("determine_small_blind", "The small-blind seat for the button."),
        glue::method<&determine_big_blind>("determine_big_blind", "The big-blind seat for the button."),
        glue::method<&next_occupied_seat_after>("next_occupied_seat_after", {"start", "n"},
                                                "The nth occupied seat clockwise after start."),
        glue::repr<&to_repr>(),
    },
};

// Position 71, the last of the plain-table registrations.
const glue::Registration<TableNoCell> registration{71, table_no_cell_class};

}  // namespace
}  // namespace quorbind::py
