// Python class Two.

#include "arrays/two.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "glue/class_def.hpp"
#include "util/siphash.hpp"

namespace quorbind::py {
namespace {

constexpr std::string_view kDoc =
    "A two-card hand, the higher card first.\n"
    "\n"
    "Examples:\n"
    "    >>> from quorvane import Two\n"
    "    >>> hand = Two.parse(\"Kh As\")\n"
    "    >>> str(hand.first())\n"
    "    'A\u2660'\n"
    "    >>> hand.is_suited()\n"
    "    False\n";

// The repr wraps the hand's to_string() text in a parse call, so for the docstring's hand it reads
// Two.parse('…') with that text inside the quotes.
std::string to_repr(const Two& self) { return "Two.parse('" + self.to_string() + "')"; }

// SipHash-1-3 with zero keys over the length 2 (8 bytes) and both card words (4 bytes each),
// little-endian: the same in every process.
std::int64_t to_hash(const Two& self) {
  // Sixteen bytes, zero-filled: bytes 0 to 7 hold the length, 8 to 11 the first card's word and 12
  // to 15 the second card's word.
  std::array<std::uint8_t, 16> message{};
  // Writes the low `bytes` bytes of value at offset `at`, least significant byte first. For
  // example, put(8, 0x0102, 4) stores 02 01 00 00 in bytes 8 to 11. Any bits above those bytes are
  // dropped.
  auto put = [&](std::size_t at, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) message[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  // The card order is fixed by first() and second(), which the class documents as higher then
  // lower. So the same two cards hash the same whichever order they were parsed in.
  put(0, 2, 8);
  put(8, self.first().word, 4);
  put(12, self.second().word, 4);
  auto hash = static_cast<std::int64_t>(siphash13(0, 0, message));
  // Python treats a hash of -1 as an error signal, so that one value is moved to -2. Every other
  // 64-bit result passes through unchanged.
  return hash == -1 ? -2 : hash;
}

// The Python-facing surface of Two. Parsing is the only way in, since no constructor entry is
// listed. Equality and hash are both given, so hands can serve as dict keys and set members.
const glue::ClassDef<Two> two_class{
    "Two",
    kDoc,
    {
        glue::static_method<&Two::from_str>("parse", {"s"}, "Parse a two-card hand from a string such as \"As Kh\"."),
        glue::method<&Two::first>("first", "Returns the higher card."),
        glue::method<&Two::second>("second", "Returns the lower card."),
        glue::method<&Two::is_pair>("is_pair", "Returns True if both cards have the same rank."),
        glue::method<&Two::is_suited>("is_suited", "Returns True if both cards have the same suit."),
        glue::method<&Two::contains_rank>("contains_rank", {"rank"}, "Returns True if either card has the given rank."),
        glue::method<&Two::contains_suit>("contains_suit", {"suit"}, "Returns True if either card has the given suit."),
        glue::str<&Two::to_string>(),
        glue::repr<&to_repr>(),
        glue::hash<&to_hash>(),
        glue::equality<Two>(),
    },
};

const glue::Registration<Two> registration{38, two_class};

}  // namespace
}  // namespace quorbind::py
