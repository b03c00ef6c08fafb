#pragma once
// Six: six cards, a hand at the turn, placed by its users (two hole cards, flop, turn).

#include "arrays/card_array.hpp"

namespace quorbind {

struct Six : CardArray<6, Six> {};

}  // namespace quorbind
