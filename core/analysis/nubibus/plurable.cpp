#include "analysis/nubibus/plurable.hpp"

#include <string>

#include "card/cards.hpp"
#include "util/str_split.hpp"

namespace quorbind {

Result<HoleCards> Plurable<HoleCards>::from_pluribus(std::string_view field) {
  std::string joined;
  joined.reserve(field.size());
  for (std::string_view group : util::str_splitter(field, '|')) joined += group;
  Result<Cards> cards = Cards::from_str(util::str_len_splitter(joined));
  if (!cards) return cards.error();
  return HoleCards::try_from(*cards);
}

}  // namespace quorbind
