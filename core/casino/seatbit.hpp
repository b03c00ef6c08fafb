#pragma once
// Seatbit: a set of seat numbers 0 to 15, bit i for seat i. A higher seat number has no bit.

#include <cstddef>
#include <cstdint>
#include <string>

#include "util/bit_count.hpp"

namespace quorbind {

struct Seatbit {
  std::uint16_t bits = 0;

  // The set of that seat alone; empty for seat 16 and above.
  static constexpr Seatbit of(std::size_t seat) {
    return Seatbit{static_cast<std::uint16_t>(seat < 16 ? 1u << seat : 0u)};
  }

  constexpr bool contains(std::size_t seat) const { return seat < 16 && (bits >> seat & 1u) != 0; }
  constexpr bool is_empty() const { return bits == 0; }
  constexpr int count() const { return bit_count(bits); }
  constexpr bool intersects(Seatbit other) const { return (bits & other.bits) != 0; }
  constexpr Seatbit operator|(Seatbit other) const { return Seatbit{static_cast<std::uint16_t>(bits | other.bits)}; }

  // The 16 binary digits, seat 15 first: "0000000000000101".
  std::string to_string() const;

  friend constexpr bool operator==(Seatbit, Seatbit) = default;
};

}  // namespace quorbind
