#pragma once
// The suit requirement of a combo: offsuit, suited, or none (every pair carries ALL).

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbind {

enum class Qualifier : std::uint8_t {
  OFFSUIT = 0,
  SUITED = 1,
  ALL = 2,
};

namespace qualifier_detail {
inline constexpr std::array<std::string_view, 3> kDebugName = {"OFFSUIT", "SUITED", "ALL"};
inline constexpr std::array<std::string_view, 3> kSuffix = {"o", "s", ""};
constexpr std::size_t index(Qualifier q) { return static_cast<std::size_t>(q) < 3 ? static_cast<std::size_t>(q) : 2; }
}  // namespace qualifier_detail

constexpr std::uint8_t qualifier_value(Qualifier q) { return static_cast<std::uint8_t>(q); }
// "OFFSUIT", "SUITED" or "ALL".
constexpr std::string_view qualifier_debug_name(Qualifier q) {
  return qualifier_detail::kDebugName[qualifier_detail::index(q)];
}
// The letter a combo's text carries: "o", "s", or nothing for ALL.
constexpr std::string_view qualifier_suffix(Qualifier q) {
  return qualifier_detail::kSuffix[qualifier_detail::index(q)];
}

}  // namespace quorbind
