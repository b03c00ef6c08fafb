#pragma once
// Set bits of a word, written out rather than as std::popcount and std::has_single_bit: on the
// x86-64 baseline GCC 12 makes those a call into libgcc, while it compiles these forms to a few
// inline operations there and to one POPCNT wherever the processor has it.

#include <cstdint>

namespace quorbind {

constexpr int bit_count(std::uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((word * 0x0101010101010101u) >> 56);
}

// Whether exactly one bit is set.
constexpr bool one_bit_set(std::uint64_t word) { return word != 0 && (word & (word - 1)) == 0; }

}  // namespace quorbind
