#pragma once
// Seven: seven cards, two hole cards and a full board.

#include "arrays/card_array.hpp"

namespace quorbind {

struct Seven : CardArray<7, Seven> {};

}  // namespace quorbind
