#pragma once
// The four actions of Kuhn poker.

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbind {

enum class KuhnAction : std::uint8_t { Check = 0, Bet = 1, Call = 2, Fold = 3 };

constexpr std::uint8_t kuhn_action_value(KuhnAction action) { return static_cast<std::uint8_t>(action); }

// The variant name, which is both the display and the debug text: "Check", "Bet", "Call", "Fold".
constexpr std::string_view kuhn_action_name(KuhnAction action) {
  constexpr std::array<std::string_view, 4> kNames = {"Check", "Bet", "Call", "Fold"};
  return kNames[kuhn_action_value(action)];
}

}  // namespace quorbind
