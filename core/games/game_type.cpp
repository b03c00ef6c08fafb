/*
 * Gives each GameType its display and debug names from one table indexed by the enumerator's
 * value.
 */
#include "games/game_type.hpp"

#include <array>

namespace quorbind {

namespace {

struct GameTypeText {
  std::string_view display;
  std::string_view debug;
};

// The rows follow the enum order NoLimitHoldem, LimitHoldem, PLO, StudHi, Razz, and both lookups
// index this array directly.
constexpr std::array<GameTypeText, 5> kGameTypeTexts = {{
    {"No Limit Hold'em", "NoLimitHoldem"},
    {"Fixed-Limit Hold'em", "LimitHoldem"},
    {"Pot Limit Omaha", "PLO"},
    {"Seven-Card Stud Hi", "StudHi"},
    {"Razz", "Razz"},
}};

}  // namespace

std::string_view game_type_display(GameType type) { return kGameTypeTexts[static_cast<std::size_t>(type)].display; }
std::string_view game_type_debug(GameType type) { return kGameTypeTexts[static_cast<std::size_t>(type)].debug; }

}  // namespace quorbind
