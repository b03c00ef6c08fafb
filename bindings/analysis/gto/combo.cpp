// Python class Combo.

#include "analysis/gto/combo.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "glue/class_def.hpp"
#include "util/siphash.hpp"

namespace quorbind::py {
namespace {

// The class help. Its last example shows that "ax" parses to the plus combo A2+.
constexpr std::string_view kDoc =
    "An abstract starting hand in range shorthand: two ranks, higher first, a suit qualifier\n"
    "(\"s\" suited, \"o\" offsuit, none for either) and \"+\" for \"this combo and better\".\n"
    "\n"
    "Examples:\n"
    "    >>> from quorbind import Combo\n"
    "    >>> combo = Combo.parse(\"aks\")\n"
    "    >>> str(combo)\n"
    "    'AKs'\n"
    "    >>> combo.is_suited(), combo.total_pairs()\n"
    "    (True, 4)\n"
    "    >>> str(Combo.parse(\"ax\"))\n"
    "    'A2+'\n";

// These four getters back read-only properties that return the stored fields unchanged.
Rank first(const Combo& c) { return c.first; }
Rank second(const Combo& c) { return c.second; }
bool plus(const Combo& c) { return c.plus; }
Qualifier qualifier(const Combo& c) { return c.qualifier; }

bool is_pair(const Combo& c) { return c.is_pair(); }
// Suitedness is read from the qualifier alone, so a combo with qualifier ALL is neither suited nor
// offsuit.
bool is_suited(const Combo& c) { return c.qualifier == Qualifier::SUITED; }
bool is_offsuit(const Combo& c) { return c.qualifier == Qualifier::OFFSUIT; }
// Pairs are left out, so AA never counts as ace-x. The qualifier must match exactly, so is_ace_x
// holds only for ALL and is false for AKs.
bool is_ace_x_of(const Combo& c, Qualifier q) { return !c.is_pair() && c.first == Rank::ACE && c.qualifier == q; }
bool is_ace_x(const Combo& c) { return is_ace_x_of(c, Qualifier::ALL); }
bool is_ace_x_suited(const Combo& c) { return is_ace_x_of(c, Qualifier::SUITED); }
bool is_ace_x_offsuit(const Combo& c) { return is_ace_x_of(c, Qualifier::OFFSUIT); }
bool is_connector(const Combo& c) { return c.is_connector(); }
// The connector test ignores the qualifier; these two wrappers add the exact qualifier match.
bool is_suited_connector(const Combo& c) { return c.is_connector() && c.qualifier == Qualifier::SUITED; }
bool is_offsuit_connector(const Combo& c) { return c.is_connector() && c.qualifier == Qualifier::OFFSUIT; }
// The counts follow the help text: for example, AK with qualifier ALL gives 16, which is 4 suited
// plus 12 offsuit.
std::uint8_t total_pairs(const Combo& c) { return c.total_pairs(); }

// The repr is a parse call on the combo's text, so it reads back as an equal Combo.
std::string to_repr(const Combo& c) { return "Combo.parse('" + c.to_string() + "')"; }

// SipHash-1-3 with zero keys over the first and second rank values (8 bytes each), the plus
// flag (1 byte) and the qualifier value (8 bytes), little-endian: the same in every process.
std::int64_t to_hash(const Combo& c) {
  // 25 bytes hold 8 + 8 + 1 + 8 for the fields. The bytes start at zero, so high bytes never
  // written stay zero.
  std::array<std::uint8_t, 25> message{};
  auto put = [&](std::size_t at, std::uint64_t value, std::size_t bytes) {
    // Writes the lowest byte first, which makes the message little-endian on any host.
    for (std::size_t i = 0; i < bytes; ++i) message[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put(0, rank_value(c.first), 8);
  put(8, rank_value(c.second), 8);
  // The plus flag takes one byte at offset 16, so the qualifier starts at 17.
  put(16, c.plus ? 1 : 0, 1);
  put(17, qualifier_value(c.qualifier), 8);
  // Reinterprets the 64-bit hash as signed, the type Python's hash slot returns.
  auto hash = static_cast<std::int64_t>(siphash13(0, 0, message));
  // At the C level, Python reserves -1 from a hash function as an error signal, so that one value
  // is mapped to -2.
  return hash == -1 ? -2 : hash;
}

// hash and equality are both defined, so equal combos hash alike and can serve as Python set
// members or dict keys.
const glue::ClassDef<Combo> combo_class{
    "Combo",
    kDoc,
    {
        glue::static_method<&Combo::from_str>(
            "parse", {"s"},
            "Parse one combo such as \"AKs\", \"QQ+\", \"T9o\" or \"ax\" (surrounding white space and letter case "
            "are ignored). A text that is no combo prints \"Unable to process\" with it and raises ValueError."),
        glue::property<&first>("first", "The first (higher) rank."),
        glue::property<&second>("second", "The second (lower) rank."),
        glue::property<&plus>("plus", "True for a combo written with \"+\" (this combo and better)."),
        glue::property<&qualifier>("qualifier", "The suit qualifier."),
        glue::method<&is_pair>("is_pair", "True if both ranks are the same."),
        glue::method<&is_suited>("is_suited", "True if the qualifier is SUITED."),
        glue::method<&is_offsuit>("is_offsuit", "True if the qualifier is OFFSUIT."),
        glue::method<&is_ace_x>("is_ace_x", "True for an ace with a lower rank and qualifier ALL."),
        glue::method<&is_ace_x_suited>("is_ace_x_suited", "True for an ace with a lower rank, suited."),
        glue::method<&is_ace_x_offsuit>("is_ace_x_offsuit", "True for an ace with a lower rank, offsuit."),
        glue::method<&is_connector>("is_connector", "True if the two ranks are adjacent, whatever the qualifier."),
        glue::method<&is_suited_connector>("is_suited_connector", "True if the ranks are adjacent and suited."),
        glue::method<&is_offsuit_connector>("is_offsuit_connector", "True if the ranks are adjacent and offsuit."),
        glue::method<&total_pairs>("total_pairs",
                                   "The number of concrete hands of this pattern: 6 for a pair, else 12 offsuit, "
                                   "4 suited, 16 for either (\"+\" aside)."),
        glue::str<&Combo::to_string>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<Combo>(),
    },
};

// Ties the Combo definition to the number 37 in the glue layer.
const glue::Registration<Combo> registration{37, combo_class};

}  // namespace
}  // namespace quorbind::py
