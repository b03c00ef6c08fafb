#pragma once
// HoleCard: one player's two hole cards, laid out and printed like a Two (higher card first);
// the blank Two stands for a seat without cards.

#include "arrays/two.hpp"

namespace quorbind {

using HoleCard = Two;

}  // namespace quorbind
