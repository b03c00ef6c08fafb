/*
 * Maps each GamePhase to its variant name by indexing one table with the enumerator's underlying
 * value.
 */
#include "games/game_phase.hpp"

#include <array>

namespace quorbind {

namespace {

// The entries must follow the enum's declaration order, one for each of its 29 enumerators. For
// example, DealHoleCards has value 5 and reads entry 5.
constexpr std::array<std::string_view, 29> kPhaseNames = {
    "Break",
    "NewHand",
    "PreFlop",
    "ShuffleNewDeck",
    "ForcedBets",
    "DealHoleCards",
    "BettingPreFlop",
    "ConsolidatePreFlopBets",
    "Flop",
    "BurnCardBeforeFlop",
    "DealFlop",
    "BettingFlop",
    "ConsolidateFlopBets",
    "Turn",
    "BurnCardBeforeTurn",
    "DealTurn",
    "BettingTurn",
    "ConsolidateTurnBets",
    "River",
    "BurnCardBeforeRiver",
    "DealRiver",
    "BettingRiver",
    "Stud3rd",
    "Stud4th",
    "Stud5th",
    "Stud6th",
    "Stud7th",
    "Showdown",
    "PayWinners",
};

}  // namespace

std::string_view game_phase_debug(GamePhase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }

}  // namespace quorbind
