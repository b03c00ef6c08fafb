/*
 * Wraps Table::from_seats, then sets every unoccupied seat Out; a from_seats error returns before
 * any seat is touched.
 */
#include "casino/session/plain_table.hpp"

#include <utility>

namespace quorbind {

Result<Table> plain_table(Seats seats, ForcedBets forced) {
  Result<Table> table = Table::from_seats(std::move(seats), forced);
  if (!table) return table;
  for (Seat& seat : table.value().seats)
    if (!seat.is_occupied()) seat.player.state = PlayerState{PlayerState::Out};
  return table;
}

}  // namespace quorbind
