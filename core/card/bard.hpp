#pragma once
// Bard: a card set as one 64-bit mask. The bit of a card is its rank number (deuce 0 .. ace 12)
// plus 13 times its suit slot (clubs 0, diamonds 1, hearts 2, spades 3): 2♣ is bit 0, A♠ bit 51,
// and reading from bit 51 down visits the cards in deck order. Bits 52 to 63 hold no card.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "card/card.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

// The layout of a Bard's bits, for code that works on the masks directly.
namespace bard_bits {
inline constexpr int kRanks = 13;
inline constexpr int kCards = 52;
inline constexpr std::uint64_t kDeck = (std::uint64_t{1} << kCards) - 1;
// The cards of suit slot 0; shifted by 13 times a slot, that suit's.
inline constexpr std::uint64_t kSuitCards = 0x1FFF;
// The cards of rank 0 (deuces) in every suit; shifted by a rank number, that rank's cards.
inline constexpr std::uint64_t kDeuces = 1 | std::uint64_t{1} << 13 | std::uint64_t{1} << 26 | std::uint64_t{1} << 39;

constexpr std::uint64_t suit_cards(unsigned slot) { return kSuitCards << (kRanks * slot); }
// How many of the cards are of the suit slot.
constexpr int in_suit(std::uint64_t cards, unsigned slot) { return bit_count(cards >> (kRanks * slot) & kSuitCards); }
// How many of the cards are of the rank number.
constexpr int cards_of_rank(std::uint64_t cards, int rank) { return bit_count(cards & kDeuces << rank); }
}  // namespace bard_bits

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

inline constexpr Bard Bard::ALL{bard_bits::kDeck};
inline constexpr Bard Bard::BLANK{0};

}  // namespace quorbind
