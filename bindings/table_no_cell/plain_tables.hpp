#pragma once
// The values behind the plain-table classes: a player, a seat, a seat list and a table held by
// value, each its own type so that each has its own Python class.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "casino/forced_bets.hpp"
#include "casino/player.hpp"
#include "casino/seat.hpp"
#include "casino/seats.hpp"
#include "casino/table.hpp"
#include "result.hpp"

namespace quorbind::py {

struct PlayerNoCell {
  Player player;
};

struct SeatNoCell {
  Seat seat;
};

struct SeatsNoCell {
  Seats seats;
};

struct TableNoCell {
  Table table;
};

// The two-player table of TableNoCell.heads_up and PokerSession.heads_up, from their optional
// arguments: stacks 1000 and 1000, names "A" and "B" unless given.
Result<Table> heads_up_from(ForcedBets forced, std::optional<std::tuple<std::uint64_t, std::uint64_t>> stacks,
                            std::optional<std::tuple<std::string, std::string>> names);

// A count as Python sees it: the number when it fits 8 bits, else 0.
constexpr std::uint8_t seat_count_u8(std::size_t n) { return n > 255 ? 0 : static_cast<std::uint8_t>(n); }

}  // namespace quorbind::py
