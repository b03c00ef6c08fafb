// Python class Cards.

#include "card/cards.hpp"

#include <unistd.h>

#include <cstdint>
#include <string>

#include "card/cards_iterator.hpp"
#include "glue/class_def.hpp"
#include "util/combinations.hpp"
#include "util/interrupt.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "An ordered, unique collection of playing cards.\n"
    "\n"
    "Parse from a space-separated string of card abbreviations; repeated cards are kept once.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import Cards\n"
    "    >>> cards = Cards.parse(\"As Kh\")\n"
    "    >>> len(cards)\n"
    "    2\n"
    "    >>> len(Cards.deck())\n"
    "    52\n";

// Appends other to a copy so self is left unchanged. deck_minus of the combined set then gives the
// deck cards in neither; e.g. As with Kh leaves 50 cards.
Cards remaining_after(const Cards& self, const Cards& other) {
  Cards both = self;
  both.append(other);
  return both.deck_minus();
}

// Ignores its argument. It is bound below as both is_dealt and are_unique, so each returns True
// for any collection.
bool always_true(const Cards&) { return true; }

// Wrapper so that Python's append mutates the bound object in place.
void append(Cards& self, const Cards& other) { self.append(other); }

std::optional<Card> get_index(const Cards& self, std::uint64_t index) { return self.get_index(index); }

// Takes self by mutable reference because drawing removes the cards from it. Per the draw
// docstring, a failed Result is raised as ValueError.
Result<Cards> draw(Cards& self, std::uint64_t n) { return self.draw(n); }

// shuffle and sort work on a copy and leave the original untouched; the _in_place methods change
// it instead.
Cards shuffled(const Cards& self) {
  Cards copy = self;
  copy.shuffle_in_place();
  return copy;
}

Cards sorted(const Cards& self) {
  Cards copy = self;
  copy.sort_in_place();
  return copy;
}

// The list would not fit when it needs more than half of the machine's memory; refusing up front
// turns a sure crash into a MemoryError.
bool list_fits(std::uint64_t count) {
  // Cost per list entry: the Python instance plus two pointer-sized words of overhead.
  constexpr std::uint64_t kBytesPerSet = sizeof(glue::Instance<Cards>) + 2 * sizeof(void*);
  // sysconf returns -1 on failure; the check below then falls back to a budget of 1 << 32 bytes.
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  // Halving the page count before multiplying keeps the product small. For example, 4,194,304
  // pages of 4096 bytes (16 GiB) give an 8 GiB budget.
  std::uint64_t budget = pages > 0 && page_size > 0
                             ? static_cast<std::uint64_t>(pages) / 2 * static_cast<std::uint64_t>(page_size)
                             : std::uint64_t{1} << 32;
  // Dividing the budget, rather than multiplying count, avoids overflow when count is UINT64_MAX.
  return count <= budget / kBytesPerSet;
}

// Sets built between two looks at the clock for an interrupt: a few tens of microseconds.
constexpr Py_ssize_t kSetsPerPoll = 256;

// Builds the whole list eagerly, with every k-subset of this collection picked by position. For
// example, k = 5 from a 52-card deck gives 2,598,960 Cards objects.
glue::Owned combinations(const Cards& self, std::uint64_t k) {
  std::uint64_t n = self.len();
  // A count that doesn't fit in 64 bits comes back empty. UINT64_MAX then fails list_fits, and
  // MemoryError is raised before any allocation.
  std::uint64_t count = combination_count(n, k).value_or(UINT64_MAX);
  if (!list_fits(count)) {
    glue::raise(PyExc_MemoryError,
                "combinations(" + std::to_string(k) + ") of " + std::to_string(n) + " cards would not fit in memory");
  }
  // The size check above keeps count far below the Py_ssize_t limit. The list is created at full
  // length with empty slots, and the loop fills each slot once.
  PyObject* list = glue::check(PyList_New(static_cast<Py_ssize_t>(count)));
  try {
    Py_ssize_t i = 0;
    for (Combinations choice(n, k); !choice.done(); choice.next()) {
      // Polls on the first subset and every 256th after it, so an interrupt can stop a long run.
      if (i % kSetsPerPoll == 0) interrupt::poll();
      Cards subset;
      for (std::size_t position : choice.positions()) subset.insert(self[position]);
      // PyList_SET_ITEM steals the new reference and does no bounds check, so i must stay below
      // count.
      PyList_SET_ITEM(list, i++, glue::make_instance<Cards>(subset));
    }
  } catch (...) {
    // Releasing the list also releases every instance stored so far; slots not yet filled are
    // still NULL, and list deallocation skips them.
    Py_DECREF(list);
    throw;
  }
  // The list's single reference passes to the caller.
  return glue::Owned{list};
}

CardsIterator iterate(const Cards& self) { return CardsIterator{self, 0}; }

std::string to_repr(const Cards& self) { return "Cards.parse('" + self.to_string() + "')"; }

// remaining and deck_minus bind the same function under two names. insert and remove report
// whether the set changed.
const glue::ClassDef<Cards> cards_class{
    "Cards",
    kDoc,
    {
        glue::static_method<&Cards::from_str>(
            "parse", {"s"}, "Parse a Cards collection from a space-separated string of card abbreviations."),
        glue::static_method<&Cards::deck>("deck", "Returns a full 52-card deck."),
        glue::method<&Cards::contains>("contains", {"card"},
                                       "Returns True if this collection contains the given card."),
        glue::method<&Cards::deck_minus>("remaining", "Returns all 52 deck cards not present in this collection."),
        glue::method<&remaining_after>(
            "remaining_after", {"other"},
            "Returns all deck cards not present in either this collection or the given other collection."),
        glue::method<&always_true>("is_dealt",
                                   "Returns True if all cards in this collection are valid (no blanks, all unique)."),
        glue::method<&always_true>("are_unique", "Returns True if all cards in this collection are unique."),
        glue::method<&Cards::to_vec>("to_list", "Returns all cards as a Python list."),
        glue::method<&Cards::is_empty>("is_empty", "Returns True if this collection has no cards."),
        glue::method<&append>("append", {"other"}, "Append another Cards collection to this one (mutates in place)."),
        glue::method<&Cards::insert>("insert", {"card"},
                                     "Insert a card. Returns True if the card was not already present."),
        glue::method<&Cards::remove>("remove", {"card"}, "Remove a card. Returns True if the card was present."),
        glue::method<&get_index>("get_index", {"index"}, "Return the card at the given index, or None."),
        glue::method<&draw>(
            "draw", {"n"},
            "Draw `n` cards from the top, returning them as a new Cards. Raises ValueError if not enough cards."),
        glue::method<&Cards::draw_one>("draw_one", "Draw one card from the top. Raises ValueError if empty."),
        glue::method<&Cards::draw_all>("draw_all", "Draw all remaining cards, leaving this collection empty."),
        glue::method<&shuffled>("shuffle", "Return a shuffled copy."),
        glue::method<&Cards::shuffle_in_place>("shuffle_in_place", "Shuffle this collection in place."),
        glue::method<&sorted>("sort", "Return a sorted copy (highest rank first)."),
        glue::method<&Cards::filter_by_suit>("filter_by_suit", {"suit"}, "Return only cards of the given suit."),
        glue::method<&Cards::minus>("minus", {"other"}, "Return this collection with the given cards removed."),
        glue::method<&combinations>("combinations", {"k"},
                                    "Return all k-card combinations as a list of Cards objects."),
        glue::method<&Cards::deck_minus>("deck_minus", "Return all 52 deck cards not in this collection."),
        glue::method<&Cards::deck_primed>(
            "deck_primed", "Return a \"primed\" deck: this collection's cards first, then the rest of the deck."),
        glue::len<&Cards::len>(),
        glue::iter<&iterate>(),
        glue::str<&Cards::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<Cards>(),
    },
};

const glue::Registration<Cards> registration{4, cards_class};

}  // namespace
}  // namespace quorbind::py
