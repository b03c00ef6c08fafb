#pragma once
// The constant street tables: per game type, what each street deals and whether it uses the big
// bet of fixed limit; and the street row a phase stands for.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "games/game_phase.hpp"
#include "games/game_type.hpp"

namespace quorbind {

struct StreetSpec {
  std::string_view name;
  std::uint8_t index;
  std::uint8_t board_cards;  // board cards dealt on the street
  std::uint8_t hole_cards;   // cards dealt to each seat on the street
  bool face_up;              // the last card dealt to each seat is face up
  bool burn;                 // a card is burned before the street
  bool uses_big_bet;         // fixed limit bets the big bet on this street
};

inline constexpr std::array<StreetSpec, 4> kHoldemStreets = {{
    {"preflop", 0, 0, 2, false, false, false},
    {"flop", 1, 3, 0, false, true, false},
    {"turn", 2, 1, 0, false, true, true},
    {"river", 3, 1, 0, false, true, true},
}};

inline constexpr std::array<StreetSpec, 4> kOmahaStreets = {{
    {"preflop", 0, 0, 4, false, false, false},
    {"flop", 1, 3, 0, false, true, false},
    {"turn", 2, 1, 0, false, true, true},
    {"river", 3, 1, 0, false, true, true},
}};

inline constexpr std::array<StreetSpec, 5> kStudStreets = {{
    {"3rd", 0, 0, 3, true, false, false},
    {"4th", 1, 0, 1, true, false, false},
    {"5th", 2, 0, 1, true, false, true},
    {"6th", 3, 0, 1, true, false, true},
    {"7th", 4, 0, 1, false, false, true},
}};

// The street table of a game type (4 rows for the flop games, 5 for the stud games).
constexpr std::span<const StreetSpec> street_table(GameType type) {
  switch (type) {
    case GameType::PLO:
      return kOmahaStreets;
    case GameType::StudHi:
    case GameType::Razz:
      return kStudStreets;
    default:
      return kHoldemStreets;
  }
}

// The row a phase selects; nothing for Break, PreFlop, Flop, Turn, River, Showdown, PayWinners.
constexpr std::optional<std::uint8_t> street_row(GamePhase phase) {
  using enum GamePhase;
  switch (phase) {
    case NewHand:
    case ShuffleNewDeck:
    case ForcedBets:
    case DealHoleCards:
    case BettingPreFlop:
    case ConsolidatePreFlopBets:
    case Stud3rd:
      return 0;
    case BurnCardBeforeFlop:
    case DealFlop:
    case BettingFlop:
    case ConsolidateFlopBets:
    case Stud4th:
      return 1;
    case BurnCardBeforeTurn:
    case DealTurn:
    case BettingTurn:
    case ConsolidateTurnBets:
    case Stud5th:
      return 2;
    case BurnCardBeforeRiver:
    case DealRiver:
    case BettingRiver:
    case Stud6th:
      return 3;
    case Stud7th:
      return 4;
    default:
      return std::nullopt;
  }
}

// The street spec of a phase in a game type, or nothing when the phase has no row there.
constexpr std::optional<StreetSpec> street_spec(GameType type, GamePhase phase) {
  std::optional<std::uint8_t> row = street_row(phase);
  std::span<const StreetSpec> table = street_table(type);
  if (!row || *row >= table.size()) return std::nullopt;
  return table[*row];
}

}  // namespace quorbind
