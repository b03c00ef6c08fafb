#include "analysis/gto/twos.hpp"

#include <algorithm>
#include <optional>

#include "analysis/gto/combos.hpp"
#include "card/cards.hpp"
#include "util/bit_count.hpp"

namespace quorbind {

namespace {

// A card's place among the 52, ascending with its word: rank number * 4 + suit (clubs 0 ..
// spades 3).
constexpr int ordinal(Rank rank, Suit suit) {
  return static_cast<int>(rank_number(rank)) * 4 + (static_cast<int>(suit_value(suit)) - 1);
}

// A hand's bit: its higher card's ordinal picks a triangle row, the lower card the column, so
// ascending bits are ascending hands.
constexpr std::size_t hand_index(int high, int low) { return static_cast<std::size_t>(high * (high - 1) / 2 + low); }

constexpr std::array<Card, 52> kCardOfOrdinal = [] {
  std::array<Card, 52> cards{};
  for (Card card : kDeck) cards[static_cast<std::size_t>(ordinal(card.rank(), card.suit()))] = card;
  return cards;
}();

constexpr std::array<std::array<std::uint8_t, 2>, Twos::kCapacity> kOrdinalsOfHand = [] {
  std::array<std::array<std::uint8_t, 2>, Twos::kCapacity> hands{};
  for (int high = 1; high < 52; ++high)
    for (int low = 0; low < high; ++low)
      hands[hand_index(high, low)] = {static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(low)};
  return hands;
}();

// The bit of a valid Two; none for a blank card, equal cards or the lower card first.
constexpr std::optional<std::size_t> index_of(const Two& hand) {
  if (!is_card_word(hand.first().word) || !is_card_word(hand.second().word) || hand.first() <= hand.second())
    return std::nullopt;
  return hand_index(ordinal(hand.first().rank(), hand.first().suit()),
                    ordinal(hand.second().rank(), hand.second().suit()));
}

// The rule's pieces of a combo with "+": the ladder of (first, second) rank pairs it stands for.
template <class Fn>
void for_each_ladder_step(const Combo& combo, Fn fn) {
  int first = rank_value(combo.first);
  int second = rank_value(combo.second);
  int ace = rank_value(Rank::ACE);
  if (combo.is_pair()) {
    for (int r = first; r <= ace; ++r) fn(static_cast<Rank>(r), static_cast<Rank>(r));
  } else if (first == second + 1) {
    for (int r = first; r <= ace; ++r) fn(static_cast<Rank>(r), static_cast<Rank>(r - 1));
  } else {
    for (int r = second; r < first; ++r) fn(combo.first, static_cast<Rank>(r));
  }
}

// A hand bit's hash under a set's keys (two rounds of the MurmurHash3 finaliser).
constexpr std::uint64_t keyed_mix(std::uint64_t value, const HashKeys& keys) {
  auto finalise = [](std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
  };
  return finalise(finalise(value + keys.k0) ^ keys.k1);
}

bool expands_to_nothing(const Combo& combo) {
  if (!is_real_rank(combo.first) || !is_real_rank(combo.second) || combo.first < combo.second) return true;
  if (combo.is_pair() && combo.qualifier != Qualifier::ALL) return true;
  bool aces_or_ace_king = combo.first == Rank::ACE && (combo.second == Rank::ACE || combo.second == Rank::KING);
  return combo.plus && aces_or_ace_king;
}

}  // namespace

Twos::Twos() : keys_(next_hash_keys()) {}

Two Twos::hand_at(std::size_t index) {
  const auto& [high, low] = kOrdinalsOfHand[index];
  return Two{{kCardOfOrdinal[high], kCardOfOrdinal[low]}};
}

Twos Twos::from(std::span<const Two> hands) {
  Twos set;
  for (const Two& hand : hands) set.insert(hand);
  return set;
}

void Twos::add_base_hands(Rank first, Rank second, Qualifier qualifier) {
  for (Suit a : kSuitsDeckOrder) {
    for (Suit b : kSuitsDeckOrder) {
      int high = ordinal(first, a);
      int low = ordinal(second, b);
      if (high <= low) continue;  // a pair takes each two suits once, higher suit first
      bool same_suit = a == b;
      if (qualifier == Qualifier::SUITED && !same_suit) continue;
      if (qualifier == Qualifier::OFFSUIT && same_suit) continue;
      set(hand_index(high, low));
    }
  }
}

void Twos::add_combo(const Combo& combo) {
  if (expands_to_nothing(combo)) return;
  if (!combo.plus) {
    add_base_hands(combo.first, combo.second, combo.qualifier);
    return;
  }
  for_each_ladder_step(combo, [&](Rank first, Rank second) { add_base_hands(first, second, combo.qualifier); });
}

Twos Twos::from(const Combo& combo) {
  Twos set;
  set.add_combo(combo);
  return set;
}

Twos Twos::from(const Combos& combos) {
  Twos set;
  for (const Combo& combo : combos) set.add_combo(combo);
  return set;
}

std::size_t Twos::len() const {
  std::size_t count = 0;
  for (std::uint64_t word : bits_) count += static_cast<std::size_t>(bit_count(word));
  return count;
}

bool Twos::is_empty() const {
  return std::all_of(bits_.begin(), bits_.end(), [](std::uint64_t word) { return word == 0; });
}

bool Twos::contains(const Two& hand) const {
  std::optional<std::size_t> index = index_of(hand);
  return index && is_set(*index);
}

bool Twos::insert(const Two& hand) {
  std::optional<std::size_t> index = index_of(hand);
  if (!index || is_set(*index)) return false;
  set(*index);
  return true;
}

Twos Twos::extend(const Twos& other) const {
  Twos both = *this;
  for (std::size_t w = 0; w < kWords; ++w) both.bits_[w] |= other.bits_[w];
  return both;
}

Twos Twos::filter_on_not_card(Card card) const {
  return filter([card](const Two& hand) { return hand.first() != card && hand.second() != card; });
}

std::vector<Two> Twos::to_vec() const {
  std::vector<Two> hands;
  hands.reserve(len());
  for_each_ascending([&](const Two& hand) { hands.push_back(hand); });
  std::reverse(hands.begin(), hands.end());
  return hands;
}

std::vector<Two> Twos::into_iter() const {
  // As a hash table of 2,048 slots would hold them: each hand in the slot its keyed hash picks,
  // or the next free one; the slots are then read in order.
  constexpr int kSlotBits = 11;
  std::array<std::uint16_t, std::size_t{1} << kSlotBits> slots{};  // hand bit + 1; 0 is free
  std::size_t count = 0;
  for (std::size_t w = 0; w < kWords; ++w) {
    for (std::uint64_t word = bits_[w]; word != 0; word &= word - 1) {
      std::size_t index = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
      std::size_t slot = keyed_mix(index, keys_) >> (64 - kSlotBits);
      while (slots[slot] != 0) slot = (slot + 1) % slots.size();
      slots[slot] = static_cast<std::uint16_t>(index + 1);
      ++count;
    }
  }
  std::vector<Two> hands;
  hands.reserve(count);
  for (std::uint16_t entry : slots)
    if (entry != 0) hands.push_back(hand_at(entry - 1u));
  return hands;
}

void Twos::append_to(std::string& out) const {
  bool first = true;
  for (const Two& hand : to_vec()) {
    if (!first) out += ", ";
    first = false;
    hand.append_to(out);
  }
}

std::string Twos::to_string() const {
  std::string out;
  append_to(out);
  return out;
}

}  // namespace quorbind
