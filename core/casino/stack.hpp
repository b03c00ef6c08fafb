#pragma once
// Stack: a count of chips.

#include <cstdint>

namespace quorbind {

struct Stack {
  std::uint64_t count = 0;

  constexpr bool is_empty() const { return count == 0; }
};

}  // namespace quorbind
