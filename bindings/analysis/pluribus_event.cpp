// Python class PluribusEvent.

#include "analysis/nubibus/pluribus_event.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; its example parses one line and shows the three event kinds in order.
constexpr std::string_view kDoc =
    "A single action in a Pluribus hand log: Fold, Call, or Raise with an amount.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Pluribus\n"
    "    >>> hand = Pluribus.parse(\"STATE:1:fr300c:AsKs|QhQd:-300|300:a|b\")\n"
    "    >>> [str(event) for event in hand.actions()]\n"
    "    ['Fold', 'Raise(300)', 'Call']\n"
    "    >>> hand.actions()[1].raise_amount()\n"
    "    300\n";

// repr wraps the str() text in quotes, so a raise of 300 shows as "PluribusEvent('Raise(300)')".
std::string to_repr(const PluribusEvent& self) { return "PluribusEvent('" + self.to_string() + "')"; }

// There are three kind predicates. raise_amount gives a number only for a raise and None for a
// fold or a call.
const glue::ClassDef<PluribusEvent> pluribus_event_class{
    "PluribusEvent",
    kDoc,
    {
        glue::method<&PluribusEvent::is_fold>("is_fold", "Returns True if this event is a fold."),
        glue::method<&PluribusEvent::is_call>("is_call", "Returns True if this event is a call."),
        glue::method<&PluribusEvent::is_raise>("is_raise", "Returns True if this event is a raise."),
        glue::method<&PluribusEvent::raise_amount>("raise_amount",
                                                   "Returns the amount of a raise, or None for a fold or a call."),
        glue::str<&PluribusEvent::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<PluribusEvent>(),
    },
};

// Uses pluribus_event_class, defined above, so static initialization builds it first.
const glue::Registration<PluribusEvent> registration{10, pluribus_event_class};

}  // namespace
}  // namespace quorbind::py
