#pragma once
// A 128-bit universally unique identifier: the ids of tables and players.

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace quorbind {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // A random (version 4) id drawn from the operating system's random source.
  static Uuid new_v4();

  // Read on every seat test of the table's hot paths: two words rather than an array compare.
  constexpr bool is_nil() const {
    auto words = std::bit_cast<std::array<std::uint64_t, 2>>(bytes);
    return (words[0] | words[1]) == 0;
  }

  // The 36-character lower-case hyphenated form, 8-4-4-4-12 hex digits.
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const Uuid&, const Uuid&) = default;
};

}  // namespace quorbind
