#pragma once
// The nuts at the turn: every distinct class of best hand that the flop and turn can still make
// with any three more cards (any two hole cards and any river), and the text of a list of
// evaluations.

#include <span>
#include <string>
#include <vector>

#include "analysis/eval.hpp"
#include "arrays/three.hpp"
#include "card/card.hpp"

namespace quorbind {

// One evaluation per class that occurs, strongest first: for each class the best five of the
// first three-card combination (by positions in the deck order minus flop and turn) that makes it.
std::vector<Eval> the_nuts(const Three& flop, Card turn);

// "  #{position}: {eval}" per evaluation, strongest first (equal ones: the later first), joined by
// "\n"; the empty text for none.
std::string evals_text(std::span<const Eval> evals);

}  // namespace quorbind
