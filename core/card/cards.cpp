#include "card/cards.hpp"

#include <algorithm>
#include <utility>

#include "util/thread_rng.hpp"
#include "util/utf8.hpp"

namespace quorbind {

namespace {

// Uniform 32-bit words, two from each draw of the generator, and uniform numbers below a bound
// made from them by multiplying and rejecting the few products that would favour some results
// (Lemire's method, exactly uniform).
class HalfWords {
 public:
  explicit HalfWords(ThreadRng& rng) : rng_(rng) {}

  // Uniform in [0, bound), bound above 0.
  std::uint32_t below(std::uint32_t bound) {
    std::uint64_t product = std::uint64_t{next()} * bound;
    if (static_cast<std::uint32_t>(product) < bound) {
      std::uint32_t rejected = static_cast<std::uint32_t>(-bound) % bound;  // 2^32 mod bound
      while (static_cast<std::uint32_t>(product) < rejected) product = std::uint64_t{next()} * bound;
    }
    return static_cast<std::uint32_t>(product >> 32);
  }

 private:
  std::uint32_t next() {
    if (has_spare_) {
      has_spare_ = false;
      return spare_;
    }
    std::uint64_t word = rng_();
    spare_ = static_cast<std::uint32_t>(word >> 32);
    has_spare_ = true;
    return static_cast<std::uint32_t>(word);
  }

  ThreadRng& rng_;
  std::uint32_t spare_ = 0;
  bool has_spare_ = false;
};

}  // namespace

Cards Cards::from(std::span<const Card> cards) {
  Cards out;
  for (Card card : cards) out.insert(card);
  return out;
}

Cards Cards::from(Bard bard) {
  Cards out;
  for (int bit = 51; bit >= 0; --bit)
    if ((bard.bits >> bit) & 1u) out.insert(card_from_mask_bit(bit));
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
  return cards_[index];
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

bool Cards::insert(Card card) {
  Bard bit = Bard::from(card);
  if (bit == Bard::BLANK || (mask_.bits & bit.bits) != 0) return false;
  cards_[len_++] = card;
  mask_ |= bit;
  return true;
}

bool Cards::remove(Card card) {
  if (!contains(card)) return false;
  Card* last = cards_.data() + len_;
  Card* found = std::find(cards_.data(), last, card);
  std::copy(found + 1, last, found);
  --len_;
  mask_.bits &= ~Bard::from(card).bits;
  return true;
}

void Cards::append(const Cards& other) {
  for (Card card : other) insert(card);
}

void Cards::remove_front(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) mask_.bits &= ~Bard::from(cards_[i]).bits;
  std::copy(cards_.data() + n, cards_.data() + len_, cards_.data());
  len_ = static_cast<std::uint8_t>(len_ - n);
}

std::optional<Card> Cards::take_first() {
  if (len_ == 0) return std::nullopt;
  Card first = cards_[0];
  remove_front(1);
  return first;
}

Result<Card> Cards::draw_one() {
  std::optional<Card> first = take_first();
  if (!first) return QVError::NotEnoughCards;
  return *first;
}

Result<Cards> Cards::draw(std::size_t n) {
  if (n > len_) return QVError::NotEnoughCards;
  Cards drawn = from(std::span<const Card>(cards_.data(), n));
  remove_front(n);
  return drawn;
}

Cards Cards::draw_all() { return std::exchange(*this, Cards{}); }

void Cards::sort_in_place() {
  std::sort(cards_.data(), cards_.data() + len_, [](Card a, Card b) { return deck_index(a) < deck_index(b); });
}

void Cards::shuffle_in_place() {
  // Forward Fisher-Yates; position 0 would only swap with itself, so it draws nothing.
  HalfWords words{thread_rng()};
  for (std::size_t i = 1; i < len_; ++i) std::swap(cards_[i], cards_[words.below(static_cast<std::uint32_t>(i + 1))]);
}

void Cards::append_to(std::string& out) const {
  for (std::size_t i = 0; i < len_; ++i) {
    if (i != 0) out += ' ';
    cards_[i].append_to(out);
  }
}

std::string Cards::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
