#pragma once
// Card ranks: values 2 (deuce) to 14 (ace), 0 for the blank rank.

#include <array>
#include <cstdint>
#include <string_view>

namespace quorbind {

enum class Rank : std::uint8_t {
  BLANK = 0,
  DEUCE = 2,
  TREY = 3,
  FOUR = 4,
  FIVE = 5,
  SIX = 6,
  SEVEN = 7,
  EIGHT = 8,
  NINE = 9,
  TEN = 10,
  JACK = 11,
  QUEEN = 12,
  KING = 13,
  ACE = 14,
};

// Ranks from ace down to deuce, the order of the deck within a suit.
inline constexpr std::array<Rank, 13> kRanksDescending = {
    Rank::ACE,   Rank::KING, Rank::QUEEN, Rank::JACK, Rank::TEN,  Rank::NINE,  Rank::EIGHT,
    Rank::SEVEN, Rank::SIX,  Rank::FIVE,  Rank::FOUR, Rank::TREY, Rank::DEUCE,
};

namespace rank_detail {
// Indexed by rank value 0..14; value 1 is unused.
inline constexpr std::array<std::uint8_t, 15> kPrime = {0, 0, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41};
inline constexpr std::array<char, 15> kLetter = {'_', '_', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'T', 'J', 'Q', 'K', 'A'};
inline constexpr std::array<std::string_view, 15> kDebugName = {
    "BLANK", "BLANK", "DEUCE", "TREY", "FOUR",  "FIVE", "SIX", "SEVEN",
    "EIGHT", "NINE",  "TEN",   "JACK", "QUEEN", "KING", "ACE",
};
constexpr std::size_t index(Rank r) { return static_cast<std::size_t>(r) < 15 ? static_cast<std::size_t>(r) : 0; }
}  // namespace rank_detail

constexpr std::uint8_t rank_value(Rank r) { return static_cast<std::uint8_t>(r); }
constexpr bool is_real_rank(Rank r) { return rank_value(r) >= 2 && rank_value(r) <= 14; }
constexpr std::uint8_t rank_prime(Rank r) { return rank_detail::kPrime[rank_detail::index(r)]; }
constexpr char rank_letter(Rank r) { return rank_detail::kLetter[rank_detail::index(r)]; }
constexpr std::string_view rank_debug_name(Rank r) { return rank_detail::kDebugName[rank_detail::index(r)]; }

// 0 for the deuce up to 12 for the ace; 0 for the blank rank as well.
constexpr std::uint32_t rank_number(Rank r) { return is_real_rank(r) ? rank_value(r) - 2u : 0u; }

// The rank's one bit in a card word (bit 16 for the deuce); the blank rank shares the deuce's bit.
constexpr std::uint32_t rank_bit(Rank r) { return 0x10000u << rank_number(r); }

// The card word without its suit bit: rank bit, number << 8, prime. 0x10000 for the blank rank,
// which no suit bit turns into a valid card.
constexpr std::uint32_t rank_word(Rank r) { return rank_bit(r) | (rank_number(r) << 8) | rank_prime(r); }

// The rank a card text starts with: 2-9, T/t/0 for the ten, J/j, Q/q, K/k, A/a; BLANK otherwise.
constexpr Rank rank_from_letter(char32_t c) {
  switch (c) {
    case 'T':
    case 't':
    case '0':
      return Rank::TEN;
    case 'J':
    case 'j':
      return Rank::JACK;
    case 'Q':
    case 'q':
      return Rank::QUEEN;
    case 'K':
    case 'k':
      return Rank::KING;
    case 'A':
    case 'a':
      return Rank::ACE;
    default:
      return c >= '2' && c <= '9' ? static_cast<Rank>(c - '0') : Rank::BLANK;
  }
}

constexpr Rank rank_from_number(std::uint32_t number) { return static_cast<Rank>(number + 2); }

}  // namespace quorbind
