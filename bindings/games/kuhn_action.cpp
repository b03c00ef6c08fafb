// Python class KuhnAction.

#include <cstdint>
#include <string>

#include "games/kuhn/action.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "An action of Kuhn poker; instances come from the class attributes.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import KuhnAction\n"
    "    >>> str(KuhnAction.BET)\n"
    "    'Bet'\n"
    "    >>> KuhnAction.FOLD\n"
    "    KuhnAction.Fold\n";

// str gives the bare action name, for example 'Bet'. repr adds the class prefix, as in
// KuhnAction.Fold.
std::string to_str(const KuhnAction& action) { return std::string(kuhn_action_name(action)); }
std::string to_repr(const KuhnAction& action) { return "KuhnAction." + std::string(kuhn_action_name(action)); }
// The hash is the action's value from kuhn_action_value.
std::int64_t to_hash(const KuhnAction& action) { return kuhn_action_value(action); }

// One zero-argument function per enumerator, so that each can be passed as a function pointer to
// class_attribute. Python users reach actions only through these four attributes.
template <KuhnAction A>
KuhnAction constant() {
  return A;
}

// No constructor is listed, so instances come only from the class attributes. Equality plus hash
// lets actions be dict keys.
const glue::ClassDef<KuhnAction> kuhn_action_class{
    "KuhnAction",
    kDoc,
    {
        glue::class_attribute<&constant<KuhnAction::Check>>("CHECK"),
        glue::class_attribute<&constant<KuhnAction::Bet>>("BET"),
        glue::class_attribute<&constant<KuhnAction::Call>>("CALL"),
        glue::class_attribute<&constant<KuhnAction::Fold>>("FOLD"),
        glue::str<&to_str>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<KuhnAction>(),
    },
};

const glue::Registration<KuhnAction> registration{55, kuhn_action_class};

}  // namespace
}  // namespace quorbind::py
