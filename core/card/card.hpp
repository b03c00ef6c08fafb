#pragma once
// One playing card as a 32-bit word in the Cactus Kev layout:
//   bits 16-28 one bit for the rank, bits 12-15 one bit for the suit,
//   bits 8-11 the rank number (deuce 0 .. ace 12), bits 0-5 the rank's prime.
// The word 0 is the blank card (not dealt). Cards order by the word: rank first,
// then clubs < diamonds < hearts < spades.

#include <bit>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "card/rank.hpp"
#include "card/suit.hpp"
#include "result.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

struct Card {
  std::uint32_t word = 0;

  static constexpr std::uint32_t kRankBits = 0x1FFF0000u;
  static constexpr std::uint32_t kSuitBits = 0x0000F000u;

  constexpr Card() = default;
  constexpr explicit Card(std::uint32_t w) : word(w) {}

  static constexpr Card blank() { return Card{}; }

  // Parses one card such as "As", "kh", "T♣", "0c"; text after the suit character is ignored.
  static Result<Card> from_str(std::string_view text);

  // The card of that rank and suit, or the blank card when either is blank.
  static constexpr Card from_rank_suit(Rank r, Suit s);

  constexpr bool is_dealt() const { return word != 0; }
  constexpr bool is_blank() const { return word == 0; }

  constexpr Rank rank() const {
    std::uint32_t bits = (word & kRankBits) >> 16;
    return one_bit_set(bits) ? static_cast<Rank>(std::countr_zero(bits) + 2) : Rank::BLANK;
  }
  constexpr Suit suit() const {
    std::uint32_t bits = (word & kSuitBits) >> 12;
    return one_bit_set(bits) ? static_cast<Suit>(std::countr_zero(bits) + 1) : Suit::BLANK;
  }
  constexpr std::uint32_t rank_prime() const { return word & 0x3Fu; }
  constexpr std::uint32_t rank_number() const { return (word >> 8) & 0xFu; }

  // Display text: rank letter then suit symbol ("A♠"); "_" for a part that is not one bit.
  void append_to(std::string& out) const;
  std::string to_string() const;
  // Rank letter then upper-case suit letter ("AS").
  std::string letter_index() const;
  // The word in base 2, 32 digits in four space-separated groups of eight.
  std::string bit_string() const;

  friend constexpr bool operator==(Card, Card) = default;
  friend constexpr auto operator<=>(Card a, Card b) { return a.word <=> b.word; }
};

// A card word proven to be one of the 52 real cards.
class CardNumber {
 public:
  static constexpr Result<CardNumber> try_from(std::uint32_t word);
  constexpr Card card() const { return Card{word_}; }
  constexpr std::uint32_t word() const { return word_; }

 private:
  constexpr explicit CardNumber(std::uint32_t w) : word_(w) {}
  std::uint32_t word_;
};

// Exact membership in the 52 card words: one rank bit, one suit bit, and nothing but the
// rank word of that rank and the suit bit.
constexpr bool is_card_word(std::uint32_t word) {
  std::uint32_t rank_bits = (word & Card::kRankBits) >> 16;
  std::uint32_t suit_bits = (word & Card::kSuitBits) >> 12;
  if (!one_bit_set(rank_bits) || !one_bit_set(suit_bits)) return false;
  Rank r = rank_from_number(static_cast<std::uint32_t>(std::countr_zero(rank_bits)));
  return word == (rank_word(r) | (suit_bits << 12));
}

constexpr Result<CardNumber> CardNumber::try_from(std::uint32_t word) {
  if (!is_card_word(word)) return QVError::InvalidCardNumber;
  return CardNumber{word};
}

constexpr Card Card::from_rank_suit(Rank r, Suit s) {
  std::uint32_t word = rank_word(r) | suit_bit(s);
  return is_card_word(word) ? Card{word} : Card{};
}

// The deck order position of a real card: A♠ is 0, 2♣ is 51.
constexpr int deck_index(Card c) {
  int suit_slot = 4 - static_cast<int>(c.suit());  // spades 0 .. clubs 3
  return suit_slot * 13 + (12 - static_cast<int>(c.rank_number()));
}

// The card of bit i of a 52-bit card mask: bit = rank number + 13 * suit slot (clubs 0 .. spades 3).
constexpr Card card_from_mask_bit(int bit) {
  return Card::from_rank_suit(rank_from_number(static_cast<std::uint32_t>(bit % 13)), static_cast<Suit>(bit / 13 + 1));
}

}  // namespace quorbind
