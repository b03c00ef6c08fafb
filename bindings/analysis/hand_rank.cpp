// Python class HandRank.

#include "analysis/hand_rank.hpp"

#include <string>

#include "glue/class_def.hpp"

namespace quorbind::py {
namespace {

// Python docstring; it states that a lower value is a stronger hand, with 1 as the royal flush.
constexpr std::string_view kDoc =
    "The rank of a specific five-card hand, including its numeric value and class.\n"
    "\n"
    "Lower `value` means a stronger hand (1 = best possible hand, royal flush).\n"
    "\n"
    "Examples:\n"
    "    >>> # HandRank is obtained from an Eval, not constructed directly.\n"
    "    >>> from quorvane import Eval";

// Plain field getters for the rank value and its class.
std::uint16_t value(const HandRank& r) { return r.value; }
HandRankClass hand_class(const HandRank& r) { return r.hand_class; }
// repr joins the number with the class name from hand_rank_class_name, for example
// "HandRank(value=1, class=RoyalFlush)".
std::string to_repr(const HandRank& r) {
  return "HandRank(value=" + std::to_string(r.value) + ", class=" + std::string(hand_rank_class_name(r.hand_class)) +
         ")";
}

// "class" is a Python keyword, so Python code reads that property with getattr(rank, "class")
// rather than with dot syntax.
const glue::ClassDef<HandRank> hand_rank_class{
    "HandRank",
    kDoc,
    {
        glue::property<&value>("value", "The numeric rank value. Lower is better (1 = royal flush)."),
        glue::property<&hand_class>("class", "The detailed class of this hand (e.g., RoyalFlush, FourAces, etc.)."),
        glue::str<&HandRank::to_string>(),
        glue::repr<&to_repr>(),
        glue::equality<HandRank>(),
    },
};

// Uses hand_rank_class, defined above in this file, so it is built first.
const glue::Registration<HandRank> registration{25, hand_rank_class};

}  // namespace
}  // namespace quorbind::py
