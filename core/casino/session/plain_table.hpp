#pragma once
// A No Limit Hold'em table built from plain seats for a session: the table from_seats builds,
// with every empty seat out of the hand (as every reset leaves it), so that a seat without a
// player never posts an ante from chips left in it.

#include "casino/forced_bets.hpp"
#include "casino/seats.hpp"
#include "casino/table.hpp"
#include "result.hpp"

namespace quorbind {

Result<Table> plain_table(Seats seats, ForcedBets forced);

}  // namespace quorbind
