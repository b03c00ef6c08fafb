// Python class CardsIterator (not a module attribute; made by iterating a Cards).

#include "card/cards_iterator.hpp"

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

std::optional<Card> next(CardsIterator& it) {
  std::optional<Card> card = it.snapshot.get_index(it.position);
  if (card) ++it.position;
  return card;
}

std::vector<glue::Member> members() { return glue::iterator_protocol<&next>(); }

const glue::ClassDef<CardsIterator> iterator_class{"CardsIterator", "", members()};

const glue::Registration<CardsIterator> registration{iterator_class};

}  // namespace
}  // namespace quorbind::py
