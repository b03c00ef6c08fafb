#include "arrays/four.hpp"

#include <algorithm>
#include <functional>

namespace quorbind {

// Checks the count through the shared CardArray rule, then sorts the words descending; an error
// passes through unchanged.
Result<Four> Four::try_from(const Cards& cards) {
  Result<Four> four = CardArray::try_from(cards);
  if (four) std::sort(four->cards.begin(), four->cards.end(), std::greater<>{});
  return four;
}

}  // namespace quorbind
