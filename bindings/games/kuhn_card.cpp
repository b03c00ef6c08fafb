// Python class KuhnCard.

#include <cstdint>
#include <string>

#include "games/kuhn/card.hpp"
#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "One of the three cards of Kuhn poker, Jack < Queen < King; instances come from the class attributes.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import KuhnCard\n"
    "    >>> str(KuhnCard.QUEEN)\n"
    "    'Q'\n"
    "    >>> KuhnCard.JACK < KuhnCard.KING\n"
    "    True\n";

// str is the one-letter form (for example 'Q'), while repr uses the full name, as in
// KuhnCard.Queen.
std::string to_str(const KuhnCard& card) { return std::string(kuhn_card_letter(card)); }
std::string to_repr(const KuhnCard& card) { return "KuhnCard." + std::string(kuhn_card_name(card)); }
// The hash is the card's value from kuhn_card_value.
std::int64_t to_hash(const KuhnCard& card) { return kuhn_card_value(card); }

// Same pattern as KuhnAction: one function per card, so each class attribute can be bound through
// a function pointer.
template <KuhnCard C>
KuhnCard constant() {
  return C;
}

// ordering<KuhnCard> supplies the comparisons behind the docstring's Jack < King example. It is
// the only comparison entry listed for this class.
const glue::ClassDef<KuhnCard> kuhn_card_class{
    "KuhnCard",
    kDoc,
    {
        glue::class_attribute<&constant<KuhnCard::Jack>>("JACK"),
        glue::class_attribute<&constant<KuhnCard::Queen>>("QUEEN"),
        glue::class_attribute<&constant<KuhnCard::King>>("KING"),
        glue::str<&to_str>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::ordering<KuhnCard>(),
    },
};

const glue::Registration<KuhnCard> registration{54, kuhn_card_class};

}  // namespace
}  // namespace quorbind::py
