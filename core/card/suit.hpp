/*
 * Maps each Suit to its bit in a card word, its letter, its symbol and its debug name through
 * five-entry tables indexed by the suit's value; the blank suit takes entry 0.
 */
#pragma once
// Card suits: clubs 1, diamonds 2, hearts 3, spades 4, 0 for the blank suit.

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbind {

enum class Suit : std::uint8_t {
  BLANK = 0,
  CLUBS = 1,
  DIAMONDS = 2,
  HEARTS = 3,
  SPADES = 4,
};

// Suits in deck order: spades first, clubs last.
inline constexpr std::array<Suit, 4> kSuitsDeckOrder = {Suit::SPADES, Suit::HEARTS, Suit::DIAMONDS, Suit::CLUBS};

namespace suit_detail {
// The suit bits fill bits 12 to 15 of a card word, below the rank bits that start at 0x10000; the
// blank suit has no bit.
inline constexpr std::array<std::uint32_t, 5> kBit = {0, 0x1000, 0x2000, 0x4000, 0x8000};
inline constexpr std::array<char, 5> kLetter = {'_', 'C', 'D', 'H', 'S'};
// Suit symbols as UTF-8 text, in the same order as kLetter.
inline constexpr std::array<std::string_view, 5> kSymbol = {"_", "\u2663", "\u2666", "\u2665", "\u2660"};
inline constexpr std::array<std::string_view, 5> kDebugName = {"BLANK", "CLUBS", "DIAMONDS", "HEARTS", "SPADES"};
// A value above 4, which a cast can put in the enum, reads as index 0 and so as the blank suit.
constexpr std::size_t index(Suit s) { return static_cast<std::size_t>(s) < 5 ? static_cast<std::size_t>(s) : 0; }
}  // namespace suit_detail

constexpr std::uint8_t suit_value(Suit s) { return static_cast<std::uint8_t>(s); }
constexpr std::uint32_t suit_bit(Suit s) { return suit_detail::kBit[suit_detail::index(s)]; }
constexpr char suit_letter(Suit s) { return suit_detail::kLetter[suit_detail::index(s)]; }
constexpr std::string_view suit_symbol(Suit s) { return suit_detail::kSymbol[suit_detail::index(s)]; }
constexpr std::string_view suit_debug_name(Suit s) { return suit_detail::kDebugName[suit_detail::index(s)]; }

}  // namespace quorbind
