/*
 * Parses and prints single cards: text is trimmed, its first code point is read as a rank and the
 * next as a suit, with ASCII suit letters in either case and filled or outline suit symbols
 * accepted.
 */
#include "card/card.hpp"

#include "util/utf8.hpp"

namespace quorbind {
namespace {

// Maps a suit letter or suit symbol to its suit, and anything else to BLANK.
Suit suit_from_char(char32_t c) {
  switch (c) {
    case 'S':
    case 's':
    case U'\u2660':
    case U'\u2664':
      return Suit::SPADES;
    case 'H':
    case 'h':
    case U'\u2665':
    case U'\u2661':
      return Suit::HEARTS;
    case 'D':
    case 'd':
    case U'\u2666':
    case U'\u2662':
      return Suit::DIAMONDS;
    case 'C':
    case 'c':
    case U'\u2663':
    case U'\u2667':
      return Suit::CLUBS;
    default:
      return Suit::BLANK;
  }
}

}  // namespace

Result<Card> Card::from_str(std::string_view text) {
  std::string_view trimmed = utf8::trim(text);
  if (trimmed.empty()) return QVError::InvalidCardIndex;
  std::size_t pos = 0;
  Rank rank = rank_from_letter(utf8::next(trimmed, pos));
  // A rank with nothing after it fails here, before any suit is read.
  if (rank == Rank::BLANK || pos >= trimmed.size()) return QVError::InvalidCardIndex;
  Suit suit = suit_from_char(utf8::next(trimmed, pos));
  if (suit == Suit::BLANK) return QVError::InvalidCardIndex;
  return from_rank_suit(rank, suit);
}

void Card::append_to(std::string& out) const {
  out += rank_letter(rank());
  std::uint32_t suit_bits = (word & kSuitBits) >> 12;
  out += one_bit_set(suit_bits) ? suit_symbol(suit()) : std::string_view{"_"};
}

std::string Card::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

std::string Card::letter_index() const { return std::string{rank_letter(rank()), suit_letter(suit())}; }

std::string Card::bit_string() const {
  std::string out;
  // 32 digits plus three spaces.
  out.reserve(35);
  for (int bit = 31; bit >= 0; --bit) {
    out += ((word >> bit) & 1u) ? '1' : '0';
    // A space after every eighth digit except the last gives four groups of eight.
    if (bit % 8 == 0 && bit != 0) out += ' ';
  }
  return out;
}

}  // namespace quorbind
