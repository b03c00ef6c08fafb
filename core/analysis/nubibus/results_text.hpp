#pragma once
// The results of a hand log record as text, one decorated line per seat.

#include <string>

#include "analysis/nubibus/pluribus.hpp"

namespace quorbind {

// For each seat with both a winnings entry and a name (extra entries of either are ignored), in
// seat order: a won amount gives "{face}Seat {i} {name} wins {w}!\n" with a random winner's face,
// a lost one "{face}Seat {i} {name} {w}\n" with a random loser's face, and 0 gives
// "  Seat {i} {name} wins 0\n". The empty text when there is no such seat.
std::string display_results(const Pluribus& hand);

}  // namespace quorbind
