#pragma once
// The phases of a hand. Betting on a street runs while the phase is still the one its deal left
// behind (preflop betting in DealHoleCards, flop betting in DealFlop, ...).

#include <cstdint>
#include <string_view>

namespace quorbind {

enum class GamePhase : std::uint8_t {
  Break,
  NewHand,
  PreFlop,
  ShuffleNewDeck,
  ForcedBets,
  DealHoleCards,
  BettingPreFlop,
  ConsolidatePreFlopBets,
  Flop,
  BurnCardBeforeFlop,
  DealFlop,
  BettingFlop,
  ConsolidateFlopBets,
  Turn,
  BurnCardBeforeTurn,
  DealTurn,
  BettingTurn,
  ConsolidateTurnBets,
  River,
  BurnCardBeforeRiver,
  DealRiver,
  BettingRiver,
  Stud3rd,
  Stud4th,
  Stud5th,
  Stud6th,
  Stud7th,
  Showdown,
  PayWinners,
};

// The variant name, e.g. "DealHoleCards".
std::string_view game_phase_debug(GamePhase phase);

// NewHand and ShuffleNewDeck .. ConsolidatePreFlopBets (PreFlop itself is not in it).
constexpr bool in_preflop_set(GamePhase phase) {
  return phase == GamePhase::NewHand ||
         (phase >= GamePhase::ShuffleNewDeck && phase <= GamePhase::ConsolidatePreFlopBets);
}

// The phases of the last street: BurnCardBeforeRiver, DealRiver, BettingRiver and Stud7th.
constexpr bool in_river_set(GamePhase phase) {
  return (phase >= GamePhase::BurnCardBeforeRiver && phase <= GamePhase::BettingRiver) || phase == GamePhase::Stud7th;
}

}  // namespace quorbind
