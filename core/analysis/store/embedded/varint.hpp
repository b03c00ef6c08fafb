#pragma once
// Unsigned LEB128 varints: 7 bits per byte, least significant group first, the high bit set on
// every byte but the last. A 64-bit value takes at most 10 bytes and the tenth may only be 0 or
// 1; redundant high zero groups (0x80 0x00 for 0) are accepted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorbind::varint {

// Appends the shortest encoding of the value.
inline void append(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Reads one value at `pos` and moves `pos` past it; nothing (pos unspecified) when the bytes end
// inside the value or a tenth byte is above 1.
constexpr std::optional<std::uint64_t> read(std::span<const std::uint8_t> bytes, std::size_t& pos) {
  std::uint64_t value = 0;
  for (unsigned shift = 0; shift < 70; shift += 7) {
    if (pos >= bytes.size()) return std::nullopt;
    const std::uint8_t byte = bytes[pos++];
    if (shift == 63 && byte > 1) return std::nullopt;
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  return std::nullopt;
}

}  // namespace quorbind::varint
