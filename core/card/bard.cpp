/*
 * Converts card masks to card sets and back, and renders them as text in binary, grouped, debug
 * and glyph-headed forms.
 */
#include "card/bard.hpp"

#include <bit>
#include <charconv>

#include "card/cards.hpp"

namespace quorbind {

Bard Bard::from_cards(const Cards& cards) { return cards.bard(); }

Cards Bard::to_cards() const { return Cards::from(*this); }

std::string Bard::binary(bool alternate) const {
  std::string out = alternate ? "0b" : "";
  // top is the highest set bit, or 0 for an empty mask, so zero still prints one digit.
  int top = bits == 0 ? 0 : 63 - std::countl_zero(bits);
  for (int bit = top; bit >= 0; --bit) out += ((bits >> bit) & 1u) ? '1' : '0';
  return out;
}

std::string Bard::to_string() const {
  std::string digits = binary();
  if (digits.size() < 52) digits.insert(0, 52 - digits.size(), '0');
  std::string out;
  out.reserve(digits.size() + 8);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Underscores follow digit indexes 3, 11, 19 and on; the i % 51 test drops the one after index
    // 51, the last of 52 digits.
    if (i % 8 == 3 && i % 51 != 0) out += '_';
  }
  return out;
}

std::string Bard::debug() const {
  char buffer[24];
  // Twenty-four chars exceed the twenty digits a 64-bit value can need.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), bits);
  return "Bard(" + std::string(buffer, end) + ")";
}

std::string_view Bard::guide_line() { return "🂡🂮🂭🂫🂪🂩🂨🂧🂦🂥🂤🂣🂢🂱🂾🂽🂻🂺🂹🂸🂷🂶🂵🂴🂳🂲🃁🃎🃍🃋🃊🃉🃈🃇🃆🃅🃄🃃🃂🃑🃞🃝🃛🃚🃙🃘🃗🃖🃕🃔🃓🃒"; }

std::string Bard::as_guided_string() const {
  std::string out{guide_line()};
  out += '\n';
  out += to_string();
  return out;
}

}  // namespace quorbind
