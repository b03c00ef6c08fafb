#pragma once
// A two-player No Limit Hold'em table built from two stacks and two names, button on seat 0.
// An empty name leaves its seat empty and a stack may be 0; two stacks that add up beyond
// 2^64 - 1 are refused with TableFull, as every table is (Table::from_seats).

#include <cstdint>
#include <string>

#include "casino/forced_bets.hpp"
#include "casino/table.hpp"
#include "result.hpp"

namespace quorbind {

Result<Table> heads_up_table(ForcedBets forced, std::uint64_t first_stack, std::uint64_t second_stack,
                             std::string first_name, std::string second_name);

}  // namespace quorbind
