// Python class KuhnHistory.

#include <cstdint>
#include <string>

#include "games/kuhn/content_hash.hpp"
#include "games/kuhn/history.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "The immutable sequence of actions so far in a hand of Kuhn poker; push returns a new history.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import KuhnAction, KuhnHistory\n"
    "    >>> history = KuhnHistory().push(KuhnAction.CHECK).push(KuhnAction.BET)\n"
    "    >>> str(history)\n"
    "    '[Check, Bet]'\n"
    "    >>> len(history), history.last()\n"
    "    (2, KuhnAction.Bet)\n";

// A new history starts empty; every later history comes from push, which leaves the original
// unchanged.
KuhnHistory make() { return KuhnHistory{}; }
std::string to_repr(const KuhnHistory& h) { return "KuhnHistory(" + h.to_string() + ")"; }
// The hash comes from content_hash of the history, so it depends on the actions the history holds
// rather than on the object's identity.
std::int64_t to_hash(const KuhnHistory& h) { return content_hash(h); }

// Equal histories are meant to serve as dict keys together with the content hash, and push's
// immutability keeps a stored key from changing.
const glue::ClassDef<KuhnHistory> kuhn_history_class{
    "KuhnHistory",
    kDoc,
    {
        glue::constructor<&make>({}),
        glue::method<&KuhnHistory::push>("push", {"action"},
                                         "Returns a new history with the action appended; this one is unchanged."),
        glue::method<&KuhnHistory::len>("len", "The number of actions."),
        glue::method<&KuhnHistory::is_empty>("is_empty", "True when no action has been taken."),
        glue::method<&KuhnHistory::last>("last", "The last action, or None when the history is empty."),
        glue::method<&KuhnHistory::actions>("actions", "The actions as a list, first action first."),
        glue::len<&KuhnHistory::len>(),
        glue::str<&KuhnHistory::to_string>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<KuhnHistory>(),
    },
};

const glue::Registration<KuhnHistory> registration{56, kuhn_history_class};

}  // namespace
}  // namespace quorbind::py
