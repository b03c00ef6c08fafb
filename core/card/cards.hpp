#pragma once
// Cards: an insertion-ordered set of distinct dealt cards. At most the 52 cards of the deck, so
// the cards live inline beside a 52-bit membership mask (the Bard bit layout) and nothing here
// allocates except the text forms and to_vec. The cards sit in a window of the array that starts
// at head_: taking cards from the front moves the window's start instead of the cards.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/bard.hpp"
#include "card/card.hpp"
#include "result.hpp"

namespace quorbind {

// The deck order: spades, hearts, diamonds, clubs, each suit from ace down to deuce.
inline constexpr std::array<Card, 52> kDeck = [] {
  std::array<Card, 52> deck{};
  std::size_t i = 0;
  for (Suit suit : kSuitsDeckOrder)
    for (Rank rank : kRanksDescending) deck[i++] = Card::from_rank_suit(rank, suit);
  return deck;
}();

namespace card_bits_detail {

// Indexed by a card word's bits 8-15 (its rank number and suit bit): the word of the card with
// that rank number and suit and its mask bit. Where no card has those bits the word is A♠'s,
// whose own bits 8-15 differ, so no word matches there.
struct BitTable {
  std::array<std::uint32_t, 256> word{};
  std::array<std::uint8_t, 256> bit{};
};

inline constexpr BitTable kBitTable = [] {
  BitTable table;
  for (std::uint32_t& word : table.word) word = kDeck[0].word;
  for (Card card : kDeck) {
    std::uint32_t at = (card.word >> 8) & 0xFFu;
    table.word[at] = card.word;
    table.bit[at] = static_cast<std::uint8_t>(std::countr_zero(Bard::from(card).bits));
  }
  return table;
}();

}  // namespace card_bits_detail

// The card's bit in a 52-bit card mask (as Bard::from gives it); 0 for the blank card or any word
// that is not one of the 52 cards.
constexpr std::uint64_t card_mask_bit(Card card) {
  std::uint32_t at = (card.word >> 8) & 0xFFu;
  return card_bits_detail::kBitTable.word[at] == card.word ? std::uint64_t{1} << card_bits_detail::kBitTable.bit[at]
                                                           : 0;
}

class Cards {
 public:
  static constexpr std::size_t kCapacity = 52;

  Cards() = default;

  // The cards in the given order, skipping blanks and repeats (the first occurrence keeps its place).
  static Cards from(std::span<const Card> cards);
  static Cards from(std::initializer_list<Card> cards) {
    return from(std::span<const Card>(cards.begin(), cards.size()));
  }
  // The card of every set bit among bits 0 to 51, in deck order; higher bits are ignored.
  static Cards from(Bard bard);
  // The 52 cards in the deck order.
  static Cards deck();
  // Cards separated by Unicode white space, commas or hyphens; repeats count once. A piece that is
  // not a card, or a text without any piece, gives InvalidCardIndex.
  static Result<Cards> from_str(std::string_view text);

  std::size_t len() const { return len_; }
  std::size_t size() const { return len_; }
  bool is_empty() const { return len_ == 0; }
  bool contains(Card card) const { return (mask_.bits & card_mask_bit(card)) != 0; }
  // The card at that position, or nothing at or past the end.
  std::optional<Card> get_index(std::size_t index) const;
  Card operator[](std::size_t index) const { return cards_[head_ + index]; }
  // The set's cards as a mask.
  Bard bard() const { return mask_; }

  const Card* begin() const { return cards_.data() + head_; }
  const Card* end() const { return begin() + len_; }
  std::span<const Card> as_span() const { return {begin(), len_}; }
  std::vector<Card> to_vec() const { return {begin(), end()}; }

  // The receiver's cards that other does not hold, in the receiver's order.
  Cards minus(const Cards& other) const;
  // The deck cards the receiver does not hold, in the deck order.
  Cards deck_minus() const;
  // The receiver's cards in their order, then its deck_minus: always 52 cards.
  Cards deck_primed() const;
  // The receiver's cards of that suit; the blank suit gives an empty set.
  Cards filter_by_suit(Suit suit) const;
  // Exactly N cards in set order: fewer give NotEnoughCards, more TooManyCards.
  template <std::size_t N>
  Result<std::array<Card, N>> to_array() const;

  // Appends the card; false, and no change, for the blank card or a card already present.
  bool insert(Card card) {
    std::uint64_t bit = card_mask_bit(card);
    if (bit == 0 || (mask_.bits & bit) != 0) return false;
    if (head_ + len_ == kCapacity) move_to_start();
    cards_[head_ + len_++] = card;
    mask_.bits |= bit;
    return true;
  }
  // Removes the card, closing the gap; false when it is absent.
  bool remove(Card card);
  // Adds other's cards at the end in other's order; cards already present keep their place.
  void append(const Cards& other);
  // Removes and returns the first card, or nothing when the set is empty.
  std::optional<Card> take_first() {
    if (len_ == 0) return std::nullopt;
    Card first = cards_[head_++];
    --len_;
    mask_.bits &= ~member_bit(first);
    return first;
  }
  // Removes the first n cards, or all of them when there are fewer.
  void remove_front(std::size_t n);
  // Removes the first n cards, n at most the count, given their mask (as a caller that has just
  // read them has it), without reading them again.
  void remove_front(std::size_t n, Bard front) {
    head_ = static_cast<std::uint8_t>(head_ + n);
    len_ = static_cast<std::uint8_t>(len_ - n);
    mask_.bits &= ~front.bits;
  }
  // Removes and returns the first card; NotEnoughCards when the set is empty.
  Result<Card> draw_one();
  // Removes and returns the first n cards; NotEnoughCards, and no change, when n exceeds the count.
  Result<Cards> draw(std::size_t n);
  // Removes every card.
  void clear() {
    head_ = 0;
    len_ = 0;
    mask_ = Bard{};
  }
  // Moves every card into the returned set, leaving the receiver empty.
  Cards draw_all();

  // Reorders the cards to the deck order.
  void sort_in_place();
  // Reorders the cards uniformly at random with the calling thread's generator.
  void shuffle_in_place();

  // The cards' display texts joined by single spaces.
  void append_to(std::string& out) const;
  std::string to_string() const;

  // The mask bit of a card a set holds, which is always one of the 52 cards: card_mask_bit without
  // the check.
  static std::uint64_t member_bit(Card card) {
    return std::uint64_t{1} << card_bits_detail::kBitTable.bit[(card.word >> 8) & 0xFFu];
  }

  // Same cards, whatever the order.
  friend bool operator==(const Cards& a, const Cards& b) { return a.mask_ == b.mask_; }

 private:
  // Moves the cards to the start of the array, for a window that reached its end.
  void move_to_start();

  std::array<Card, kCapacity> cards_{};
  std::uint8_t head_ = 0;
  std::uint8_t len_ = 0;
  Bard mask_{};
};

template <std::size_t N>
Result<std::array<Card, N>> Cards::to_array() const {
  if (len_ < N) return QVError::NotEnoughCards;
  if (len_ > N) return QVError::TooManyCards;
  std::array<Card, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = cards_[head_ + i];
  return out;
}

}  // namespace quorbind
