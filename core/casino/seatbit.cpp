/*
 * Renders a seat set as 16 binary digits, with seat 0 as the last.
 */
#include "casino/seatbit.hpp"

namespace quorbind {

std::string Seatbit::to_string() const {
  std::string out(16, '0');
  for (int i = 0; i < 16; ++i)
    if (bits >> i & 1u) out[15 - i] = '1';
  return out;
}

}  // namespace quorbind
