#pragma once
// A two-player No Limit Hold'em table built from two stacks and two names, button on seat 0.
// The values are not checked: an empty name leaves its seat empty, a stack may be 0.

#include <cstdint>
#include <string>

#include "casino/forced_bets.hpp"
#include "casino/table.hpp"

namespace quorbind {

Table heads_up_table(ForcedBets forced, std::uint64_t first_stack, std::uint64_t second_stack, std::string first_name,
                     std::string second_name);

}  // namespace quorbind
