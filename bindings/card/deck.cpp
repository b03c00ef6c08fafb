// Python class Deck: a namespace of static deck functions; no instance is ever made.

#include <cstdint>
#include <optional>
#include <string>

#include "card/cards.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Empty type that exists only so the class can be registered; nothing constructs one.
struct Deck {};

constexpr std::string_view kDoc =
    "A standard 52-card deck.\n"
    "\n"
    "All methods are static \u2014 `Deck` is a namespace for deck-level operations.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import Deck\n"
    "    >>> len(Deck.poker_cards())\n"
    "    52\n"
    "    >>> len(Deck.poker_cards_shuffled())\n"
    "    52\n"
    "    >>> Deck.len()\n"
    "    52\n";

// Starts from a freshly built ordered deck on each call, so results don't depend on earlier calls.
Cards poker_cards_shuffled() {
  Cards deck = Cards::deck();
  deck.shuffle_in_place();
  return deck;
}

// Bounds-checks before indexing, so 52 or any larger index gives None instead of reading past the
// end. Valid indices follow deck order.
std::optional<Card> get(std::uint64_t index) {
  if (index >= kDeck.size()) return std::nullopt;
  return kDeck[index];
}

// Reports the size of kDeck, the same array that get indexes.
std::uint64_t len() { return kDeck.size(); }

// No instance exists, so the repr is just a fixed name.
std::string to_repr(const Deck&) { return "Deck"; }

const glue::ClassDef<Deck> deck_class{
    "Deck",
    kDoc,
    {
        glue::static_method<&Cards::deck>("poker_cards", "Returns a full 52-card ordered deck as a Cards collection."),
        glue::static_method<&poker_cards_shuffled>("poker_cards_shuffled",
                                                   "Returns a full 52-card deck in random order."),
        glue::static_method<&get>("get", {"index"},
                                  "Returns the card at the given index (0\u201351) in deck order, or\n"
                                  "`None` when the index is out of range."),
        glue::static_method<&len>("len", "Returns the number of cards in a standard deck (always 52)."),
        glue::repr<&to_repr>(),
    },
};

const glue::Registration<Deck> registration{5, deck_class};

}  // namespace
}  // namespace quorbind::py
