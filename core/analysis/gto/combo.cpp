/*
 * Parses combo shorthand into a Combo and writes a Combo back as shorthand. from_str trims and
 * lowercases the input, then hands it to parse_spelling, which checks it against the accepted
 * spellings using rank_of_letter and qualifier_of_letter for single letters. append_to writes the
 * two rank letters, the qualifier suffix and a "+", and to_string wraps it in a fresh string.
 */
#include "analysis/gto/combo.hpp"

#include <optional>

#include "util/console.hpp"
#include "util/unicode_case.hpp"
#include "util/utf8.hpp"

namespace quorbind {

namespace {

// The rank of a lowercase rank letter of the combo shorthand; BLANK for anything else.
constexpr Rank rank_of_letter(char c) {
  switch (c) {
    case 'a':
      return Rank::ACE;
    case 'k':
      return Rank::KING;
    case 'q':
      return Rank::QUEEN;
    case 'j':
      return Rank::JACK;
    case 't':
      return Rank::TEN;
    default:
      // A digit maps to the Rank with the same value, so '7' gives static_cast<Rank>(7); '0', '1'
      // and any other character give BLANK.
      return c >= '2' && c <= '9' ? static_cast<Rank>(c - '0') : Rank::BLANK;
  }
}

constexpr std::optional<Qualifier> qualifier_of_letter(char c) {
  if (c == 's') return Qualifier::SUITED;
  if (c == 'o') return Qualifier::OFFSUIT;
  return std::nullopt;
}

// Exactly the accepted spellings of already trimmed, lowercased text.
constexpr std::optional<Combo> parse_spelling(std::string_view text) {
  // A valid spelling is two rank letters plus at most a qualifier and a "+", so anything outside
  // two to four characters fails at once.
  if (text.size() < 2 || text.size() > 4) return std::nullopt;
  std::string_view tail = text.substr(2);

  if (text.substr(0, 2) == "ax") {
    // The "ax" spellings are stored as A2 with plus set, so "axs" becomes {ACE, DEUCE, true,
    // SUITED}.
    if (tail.empty()) return Combo{Rank::ACE, Rank::DEUCE, true, Qualifier::ALL};
    if (tail.size() == 1 && qualifier_of_letter(tail[0])) {
      return Combo{Rank::ACE, Rank::DEUCE, true, *qualifier_of_letter(tail[0])};
    }
    return std::nullopt;
  }

  Rank high = rank_of_letter(text[0]);
  Rank low = rank_of_letter(text[1]);
  // This relies on the Rank ordering: "ka" fails because KING < ACE, while "kk" passes as a pair.
  if (high == Rank::BLANK || low == Rank::BLANK || high < low) return std::nullopt;
  Combo combo{high, low, false, Qualifier::ALL};

  // A pair takes no qualifier, so in "qqs" the "s" stays in the tail and is rejected below.
  if (!tail.empty() && !combo.is_pair()) {
    if (std::optional<Qualifier> q = qualifier_of_letter(tail[0])) {
      combo.qualifier = *q;
      tail.remove_prefix(1);
    }
  }
  if (tail == "+") {
    bool aces_or_ace_king = high == Rank::ACE && (low == Rank::ACE || low == Rank::KING);
    // "aa+" and "ak+" are refused here, while "ak" and "aks" are still accepted.
    if (aces_or_ace_king) return std::nullopt;
    combo.plus = true;
    tail.remove_prefix(1);
  }
  // Leftover text fails the whole spelling, for example "k9x" or "aks+" followed by more
  // characters.
  if (!tail.empty()) return std::nullopt;
  return combo;
}

}  // namespace

Result<Combo> Combo::from_str(std::string_view text) {
  std::string lowered = unicode::to_lowercase(utf8::trim(text));
  if (std::optional<Combo> combo = parse_spelling(lowered)) return *combo;
  // The console line shows the trimmed, lowercased text, not the raw input.
  console::print("Unable to process " + lowered + "\n");
  return QVError::InvalidComboIndex;
}

void Combo::append_to(std::string& out) const {
  out += rank_letter(first);
  out += rank_letter(second);
  out += qualifier_suffix(qualifier);
  if (plus) out += '+';
}

std::string Combo::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
