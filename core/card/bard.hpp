#pragma once
// Bard: a card set as one 64-bit mask. The bit of a card is its rank number (deuce 0 .. ace 12)
// plus 13 times its suit slot (clubs 0, diamonds 1, hearts 2, spades 3): 2♣ is bit 0, A♠ bit 51,
// and reading from bit 51 down visits the cards in deck order. Bits 52 to 63 hold no card.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "card/card.hpp"

namespace quorbind {

class Cards;

struct Bard {
  std::uint64_t bits = 0;

  static const Bard ALL;
  static const Bard BLANK;

  constexpr Bard() = default;
  constexpr explicit Bard(std::uint64_t value) : bits(value) {}

  // The card's single bit; BLANK for the blank card or any word that is not one of the 52 cards.
  static constexpr Bard from(Card card) {
    if (!is_card_word(card.word)) return Bard{};
    auto bit = card.rank_number() + 13u * (suit_value(card.suit()) - 1u);
    return Bard{std::uint64_t{1} << bit};
  }
  static Bard from_cards(const Cards& cards);

  constexpr std::uint64_t as_u64() const { return bits; }
  constexpr bool contains(Card card) const { return (bits & from(card).bits) != 0; }
  // This mask with the card's bit added.
  constexpr Bard fold_in(Card card) const { return Bard{bits | from(card).bits}; }
  // The cards of bits 0 to 51 in deck order.
  Cards to_cards() const;

  // Base 2 without leading zeros ("0" for zero), with a "0b" prefix in the alternate form.
  std::string binary(bool alternate = false) const;
  // At least 52 binary digits, grouped 4, 8, 8, ... by '_': "1000_00000000_..." for A♠.
  std::string to_string() const;
  // "Bard(2251799813685248)".
  std::string debug() const;
  // The playing-card glyphs of the 52 cards in deck order, a newline, then the display text.
  std::string as_guided_string() const;
  static std::string_view guide_line();

  constexpr Bard operator|(Bard other) const { return Bard{bits | other.bits}; }
  constexpr Bard& operator|=(Bard other) {
    bits |= other.bits;
    return *this;
  }
  constexpr Bard operator&(Bard other) const { return Bard{bits & other.bits}; }

  friend constexpr bool operator==(Bard, Bard) = default;
  friend constexpr auto operator<=>(Bard a, Bard b) { return a.bits <=> b.bits; }
};

inline constexpr Bard Bard::ALL{(std::uint64_t{1} << 52) - 1};
inline constexpr Bard Bard::BLANK{0};

}  // namespace quorbind
