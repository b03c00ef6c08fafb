#include "arrays/four.hpp"

#include <algorithm>
#include <functional>

#include "card/cards.hpp"

namespace quorbind {

Result<Four> Four::try_from(const Cards& cards) {
  Result<std::array<Card, 4>> array = cards.to_array<4>();
  if (!array) return array.error();
  std::sort(array->begin(), array->end(), std::greater<>{});
  return Four{*array};
}

}  // namespace quorbind
