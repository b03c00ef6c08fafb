#include "card/cards.hpp"

#include <algorithm>
#include <utility>

#include "util/thread_rng.hpp"
#include "util/utf8.hpp"

namespace quorbind {

namespace {

__extension__ typedef unsigned __int128 Wide;

// Forward Fisher-Yates swaps position i with a partner uniform in [0, i]. The positions are cut
// into runs whose range sizes multiply to at most 2^60, and one generator word draws a whole run:
// the word times the product P of the run's sizes is a number below P (its high word) read as
// mixed-radix digits, one per position, and that number is exactly uniform once the words whose
// product's low word falls below 2^64 mod P are rejected (Lemire's method with P as the bound).
// That low word is the word times P modulo 2^64, so a word is tested before any digit is drawn.
// Multiplying the word by one size at a time then gives the digits in order: each high word is
// the next partner, swapped in at once, and the low word goes on to the next size.
constexpr std::uint64_t kRunProductLimit = std::uint64_t{1} << 60;

// kRunEnd[i]: the position after the run that starts at position i (defined where runs start).
constexpr std::array<std::uint8_t, Cards::kCapacity> kRunEnd = [] {
  std::array<std::uint8_t, Cards::kCapacity> ends{};
  std::size_t start = 1;
  while (start < Cards::kCapacity) {
    std::size_t end = start;
    for (std::uint64_t product = 1; end < Cards::kCapacity && product * (end + 1) <= kRunProductLimit; ++end)
      product *= end + 1;
    ends[start] = static_cast<std::uint8_t>(end);
    start = end;
  }
  return ends;
}();

// A generator word that Lemire's test accepts for the bound `product`.
std::uint64_t accepted_word(ThreadRng& rng, std::uint64_t product, std::uint64_t rejected) {
  std::uint64_t word = rng();
  while (word * product < rejected) word = rng();
  return word;
}

// One step of a run: position i's partner, the high word of the remaining low part times i + 1,
// swapped with it.
void swap_with_partner(Card* cards, std::uint64_t& low, std::uint64_t i) {
  Wide step = static_cast<Wide>(low) * (i + 1);
  low = static_cast<std::uint64_t>(step);
  std::swap(cards[i], cards[static_cast<std::size_t>(step >> 64)]);
}

// The run [start, end) of a set of any size.
void shuffle_run(ThreadRng& rng, Card* cards, std::uint32_t start, std::uint32_t end) {
  std::uint64_t product = 1;
  for (std::uint64_t size = start + 1; size <= end; ++size) product *= size;
  std::uint64_t low = accepted_word(rng, product, -product % product);
  for (std::uint64_t i = start; i < end; ++i) {
    asm("" : "+r"(i));  // keeps the compiler from widening the loop counter to 128 bits
    swap_with_partner(cards, low, i);
  }
}

// The whole deck, run by run, with every size and product known at compile time.
template <std::uint32_t Start>
void shuffle_deck_runs(ThreadRng& rng, Card* cards) {
  if constexpr (Start < Cards::kCapacity) {
    constexpr std::uint32_t end = kRunEnd[Start];
    constexpr std::uint64_t product = [] {
      std::uint64_t p = 1;
      for (std::uint64_t size = Start + 1; size <= end; ++size) p *= size;
      return p;
    }();
    std::uint64_t low = accepted_word(rng, product, -product % product);
    [&]<std::uint32_t... I>(std::integer_sequence<std::uint32_t, I...>) {
      (swap_with_partner(cards, low, Start + I), ...);
    }(std::make_integer_sequence<std::uint32_t, end - Start>{});
    shuffle_deck_runs<end>(rng, cards);
  }
}

}  // namespace

Cards Cards::from(std::span<const Card> cards) {
  Cards out;
  for (Card card : cards) out.insert(card);
  return out;
}

Cards Cards::from(Bard bard) {
  Cards out;
  out.mask_ = Bard{bard.bits & Bard::ALL.bits};
  // From the highest bit down is the deck order: bit 51 is kDeck[0], bit 0 kDeck[51].
  for (std::uint64_t rest = out.mask_.bits; rest != 0;) {
    int leading = std::countl_zero(rest);
    out.cards_[out.len_++] = kDeck[static_cast<std::size_t>(leading - 12)];
    rest ^= std::uint64_t{1} << (63 - leading);
  }
  return out;
}

Cards Cards::deck() { return from(std::span<const Card>(kDeck)); }

Result<Cards> Cards::from_str(std::string_view text) {
  std::string spaced{text};
  std::replace_if(spaced.begin(), spaced.end(), [](char c) { return c == ',' || c == '-'; }, ' ');
  Cards out;
  bool any_piece = false;
  QVError failure = QVError::InvalidCardIndex;
  bool ok = utf8::for_each_token(spaced, [&](std::string_view piece) {
    any_piece = true;
    Result<Card> card = Card::from_str(piece);
    if (!card) {
      failure = card.error();
      return false;
    }
    out.insert(*card);
    return true;
  });
  if (!ok) return failure;
  if (!any_piece) return QVError::InvalidCardIndex;
  return out;
}

std::optional<Card> Cards::get_index(std::size_t index) const {
  if (index >= len_) return std::nullopt;
  return cards_[head_ + index];
}

Cards Cards::minus(const Cards& other) const {
  Cards out;
  for (Card card : *this)
    if (!other.contains(card)) out.insert(card);
  return out;
}

Cards Cards::deck_minus() const {
  Cards out;
  for (Card card : kDeck)
    if (!contains(card)) out.insert(card);
  return out;
}

Cards Cards::deck_primed() const {
  Cards out = *this;
  out.append(deck_minus());
  return out;
}

Cards Cards::filter_by_suit(Suit suit) const {
  Cards out;
  for (Card card : *this)
    if (suit != Suit::BLANK && card.suit() == suit) out.insert(card);
  return out;
}

void Cards::move_to_start() {
  std::copy(cards_.data() + head_, cards_.data() + head_ + len_, cards_.data());
  head_ = 0;
}

bool Cards::remove(Card card) {
  if (!contains(card)) return false;
  Card* first = cards_.data() + head_;
  Card* last = first + len_;
  Card* found = std::find(first, last, card);
  std::copy(found + 1, last, found);
  --len_;
  mask_.bits &= ~member_bit(card);
  return true;
}

void Cards::append(const Cards& other) {
  for (Card card : other) insert(card);
}

void Cards::remove_front(std::size_t n) {
  n = std::min<std::size_t>(n, len_);
  for (std::size_t i = 0; i < n; ++i) mask_.bits &= ~member_bit(cards_[head_ + i]);
  head_ = static_cast<std::uint8_t>(head_ + n);
  len_ = static_cast<std::uint8_t>(len_ - n);
}

Result<Card> Cards::draw_one() {
  std::optional<Card> first = take_first();
  if (!first) return QVError::NotEnoughCards;
  return *first;
}

Result<Cards> Cards::draw(std::size_t n) {
  if (n > len_) return QVError::NotEnoughCards;
  Cards drawn;
  std::copy(begin(), begin() + n, drawn.cards_.data());
  drawn.len_ = static_cast<std::uint8_t>(n);
  std::uint64_t before = mask_.bits;
  remove_front(n);
  drawn.mask_.bits = before ^ mask_.bits;
  return drawn;
}

Cards Cards::draw_all() { return std::exchange(*this, Cards{}); }

void Cards::sort_in_place() { *this = from(mask_); }

void Cards::shuffle_in_place() {
  // Position 0 would only swap with itself, so it draws nothing.
  ThreadRng& rng = thread_rng();
  Card* cards = cards_.data() + head_;
  if (len_ == kCapacity) {
    shuffle_deck_runs<1>(rng, cards);
  } else {
    for (std::uint32_t start = 1; start < len_; start = kRunEnd[start])
      shuffle_run(rng, cards, start, std::min<std::uint32_t>(kRunEnd[start], len_));
  }
}

void Cards::append_to(std::string& out) const {
  for (std::size_t i = 0; i < len_; ++i) {
    if (i != 0) out += ' ';
    cards_[head_ + i].append_to(out);
  }
}

std::string Cards::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
