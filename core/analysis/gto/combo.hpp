#pragma once
// Combo: an abstract starting hand in the usual shorthand ("AKs", "QQ+", "T9o", "AK"): two ranks,
// higher first, a suit qualifier, and the "+" marker for "this combo and better".

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/gto/qualifier.hpp"
#include "arrays/two.hpp"
#include "card/rank.hpp"
#include "result.hpp"

namespace quorbind {

struct Combo {
  Rank first = Rank::BLANK;   // the higher rank (the pair rank for a pair)
  Rank second = Rank::BLANK;  // the lower rank
  bool plus = false;          // the "+" suffix
  Qualifier qualifier = Qualifier::ALL;

  // One combo spelling after trimming Unicode white space and full Unicode lowercasing: two rank
  // letters (a k q j t 9 .. 2) high first, then "s" or "o" for a non-pair, then "+" except on aces
  // and ace-king; "ax", "axs" and "axo" stand for A2+, A2s+ and A2o+. Any other text prints
  // "Unable to process {lowered text}\n" to the console and gives InvalidComboIndex.
  static Result<Combo> from_str(std::string_view text);

  // The pattern of a concrete hand: its two ranks, no "+", ALL for a pair, SUITED for one suit,
  // OFFSUIT otherwise; {BLANK, BLANK, false, ALL} when either card is blank.
  static constexpr Combo from(const Two& two) {
    if (two.first().is_blank() || two.second().is_blank()) return Combo{};
    Rank high = two.first().rank();
    Rank low = two.second().rank();
    Qualifier q = high == low ? Qualifier::ALL : two.is_suited() ? Qualifier::SUITED : Qualifier::OFFSUIT;
    return Combo{high, low, false, q};
  }

  constexpr bool is_pair() const { return first == second; }
  // The two rank values differ by exactly one (ace-king included).
  constexpr bool is_connector() const {
    int gap = rank_value(first) - rank_value(second);
    return gap == 1 || gap == -1;
  }
  // An ace with a lower second rank, whatever the qualifier.
  constexpr bool is_ace_x() const { return first == Rank::ACE && second != Rank::ACE; }

  // Whether `other` may stand at the far end of a dash range starting at this combo: never with a
  // "+" on either side or for equal combos; otherwise pair with pair, Ace-x with an Ace-x of this
  // qualifier or ALL, connector with a connector of the same qualifier, connector with an Ace-x
  // of this qualifier or ALL. Not symmetric.
  constexpr bool is_aligned_with(const Combo& other) const;

  // The hands one combo of this pattern covers, "+" aside: 6 for a pair, else OFFSUIT 12,
  // SUITED 4, ALL 16.
  constexpr std::uint8_t total_pairs() const {
    if (is_pair()) return 6;
    return qualifier == Qualifier::OFFSUIT ? 12 : qualifier == Qualifier::SUITED ? 4 : 16;
  }

  // "AKs", "QQ+", "T9o+", "AK"; "_" for a blank rank.
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const Combo&, const Combo&) = default;
  // First rank, second rank, plus (without before with), qualifier (OFFSUIT < SUITED < ALL).
  friend constexpr std::strong_ordering operator<=>(const Combo&, const Combo&) = default;
};

constexpr bool Combo::is_aligned_with(const Combo& other) const {
  if (plus || other.plus || *this == other) return false;
  bool other_qualifier_fits = other.qualifier == qualifier || other.qualifier == Qualifier::ALL;
  if (is_pair()) return other.is_pair();
  if (is_ace_x() && other.is_ace_x() && other_qualifier_fits) return true;
  if (is_connector() && other.is_connector() && other.qualifier == qualifier) return true;
  return is_connector() && other.is_ace_x() && other_qualifier_fits;
}

}  // namespace quorbind
