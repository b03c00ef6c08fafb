// Python class KuhnInfoSet.

#include <cstdint>
#include <string>

#include "games/kuhn/content_hash.hpp"
#include "games/kuhn/info_set.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A player's card plus the betting history in Kuhn poker; the keys of strategy tables.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import KuhnAction, KuhnCard, KuhnHistory, KuhnInfoSet\n"
    "    >>> info_set = KuhnInfoSet(KuhnCard.QUEEN, KuhnHistory().push(KuhnAction.CHECK))\n"
    "    >>> info_set\n"
    "    KuhnInfoSet(Q[Check])\n"
    "    >>> info_set.card\n"
    "    KuhnCard.Queen\n";

// The card is copied and the history is moved into the info set. Since histories are immutable,
// sharing the value with the caller's history loses nothing.
KuhnInfoSet make(KuhnCard card, KuhnHistory history) { return KuhnInfoSet{card, std::move(history)}; }
KuhnCard card(const KuhnInfoSet& i) { return i.card; }
// Returns a copy of the history; history objects offer no mutation, only push, which returns a new
// one.
KuhnHistory history(const KuhnInfoSet& i) { return i.history; }
std::string to_repr(const KuhnInfoSet& i) { return "KuhnInfoSet(" + i.to_string() + ")"; }
// Hashed by content through content_hash, like KuhnHistory. The docstring calls info sets the keys
// of strategy tables, so equal card-and-history pairs must map to one entry.
std::int64_t to_hash(const KuhnInfoSet& i) { return content_hash(i); }

// card and history are read-only properties, and no setter is bound. An info set's key cannot
// change after it is built.
const glue::ClassDef<KuhnInfoSet> kuhn_info_set_class{
    "KuhnInfoSet",
    kDoc,
    {
        glue::constructor<&make>({"card", "history"}),
        glue::property<&card>("card", "The player's own card."),
        glue::property<&history>("history", "Every action so far."),
        glue::str<&KuhnInfoSet::to_string>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<KuhnInfoSet>(),
    },
};

const glue::Registration<KuhnInfoSet> registration{57, kuhn_info_set_class};

}  // namespace
}  // namespace quorbind::py
