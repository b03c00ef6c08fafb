/*
 * Builds a two-seat table from two names and stacks, the first player in seat 0 and the second in
 * seat 1, and leaves the rest to plain_table.
 */
#include "casino/session/heads_up_table.hpp"

#include <utility>
#include <vector>

#include "casino/session/plain_table.hpp"

namespace quorbind {

Result<Table> heads_up_table(ForcedBets forced, std::uint64_t first_stack, std::uint64_t second_stack,
                             std::string first_name, std::string second_name) {
  std::vector<Seat> seats;
  seats.push_back(Seat::for_player(Player::with_chips(std::move(first_name), first_stack)));
  seats.push_back(Seat::for_player(Player::with_chips(std::move(second_name), second_stack)));
  // Any error from plain_table, such as TableFull when the two stacks add up past 2^64 - 1, is
  // returned as it is.
  return plain_table(Seats{std::move(seats)}, forced);
}

}  // namespace quorbind
