#pragma once
// The number of set bits of a word. Written out rather than as std::popcount: GCC recognises this
// form and emits one POPCNT wherever the code is compiled for a processor that has it, while on the
// x86-64 baseline it stays a few inline operations instead of a call into libgcc.

#include <cstdint>

namespace quorbind {

constexpr int bit_count(std::uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((word * 0x0101010101010101u) >> 56);
}

}  // namespace quorbind
