#pragma once
// Two: a two-card hand, the higher card word first. The blank Two (two blank cards) stands for
// a hand that is not dealt.

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "card/bard.hpp"
#include "card/card.hpp"
#include "result.hpp"

namespace quorbind {

class Cards;

struct Two {
  std::array<Card, 2> cards{};

  static constexpr std::size_t size() { return 2; }
  static constexpr Two blank() { return Two{}; }

  // The two cards, higher word first; InvalidCard for a blank card or two equal cards.
  static constexpr Result<Two> make(Card a, Card b) {
    if (a.is_blank() || b.is_blank() || a == b) return QVError::InvalidCard;
    return a > b ? Two{{a, b}} : Two{{b, a}};
  }
  // Exactly two cards: fewer give NotEnoughCards, more TooManyCards.
  static Result<Two> try_from(const Cards& cards);
  // The first two cards of the mask in deck order, higher word first; NotEnoughCards below two.
  static Result<Two> try_from(Bard bard);
  // Card-set text holding exactly two cards ("As Kh").
  static Result<Two> from_str(std::string_view text);

  constexpr Card first() const { return cards[0]; }
  constexpr Card second() const { return cards[1]; }
  constexpr bool is_blank() const { return cards[0].is_blank() && cards[1].is_blank(); }
  constexpr bool is_pair() const { return cards[0].rank() == cards[1].rank(); }
  constexpr bool is_suited() const { return cards[0].suit() == cards[1].suit(); }
  constexpr bool contains(Card card) const { return cards[0] == card || cards[1] == card; }
  constexpr bool contains_rank(Rank rank) const { return cards[0].rank() == rank || cards[1].rank() == rank; }
  constexpr bool contains_suit(Suit suit) const { return cards[0].suit() == suit || cards[1].suit() == suit; }
  constexpr Bard bard() const { return Bard::from(cards[0]) | Bard::from(cards[1]); }

  constexpr Card operator[](std::size_t i) const { return cards[i]; }
  constexpr Card& operator[](std::size_t i) { return cards[i]; }
  constexpr const Card* begin() const { return cards.data(); }
  constexpr const Card* end() const { return cards.data() + 2; }

  // "A♠ K♥"; the blank Two prints "__ __".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const Two&, const Two&) = default;
  // By the first word, then the second.
  friend constexpr auto operator<=>(const Two& a, const Two& b) { return a.cards <=> b.cards; }
};

}  // namespace quorbind
