#pragma once
// The game types a table can carry, with what each decides: its betting structure and the hole
// cards every seat holds. Flop games share a board; stud games deal every card to the seats.

#include <cstdint>
#include <string_view>

namespace quorbind {

enum class GameType : std::uint8_t { NoLimitHoldem, LimitHoldem, PLO, StudHi, Razz };

enum class BettingStructure : std::uint8_t { NoLimit, PotLimit, FixedLimit };

// "No Limit Hold'em", "Fixed-Limit Hold'em", "Pot Limit Omaha", "Seven-Card Stud Hi", "Razz".
std::string_view game_type_display(GameType type);
// The variant name: "NoLimitHoldem", "LimitHoldem", "PLO", "StudHi", "Razz".
std::string_view game_type_debug(GameType type);

constexpr BettingStructure betting_structure(GameType type) {
  switch (type) {
    case GameType::NoLimitHoldem:
      return BettingStructure::NoLimit;
    case GameType::PLO:
      return BettingStructure::PotLimit;
    default:
      return BettingStructure::FixedLimit;
  }
}

// The hole-card slots of a seat: 2 in hold'em, 4 in Omaha, 7 in the stud games.
constexpr std::uint8_t hole_card_slots(GameType type) {
  switch (type) {
    case GameType::PLO:
      return 4;
    case GameType::StudHi:
    case GameType::Razz:
      return 7;
    default:
      return 2;
  }
}

constexpr bool is_stud_game(GameType type) { return type == GameType::StudHi || type == GameType::Razz; }
constexpr bool is_flop_game(GameType type) { return !is_stud_game(type); }

}  // namespace quorbind
