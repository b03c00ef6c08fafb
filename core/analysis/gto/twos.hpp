#pragma once
// Twos: a set of concrete two-card hands (each a valid Two, higher card first). The 1,326
// possible hands are the bits of a fixed bit set, so building, merging and filtering never
// allocate. Like every hashed set of ranges it carries random hash keys (fresh for each new
// set, kept by copies) that decide its iteration order; to_vec and the text are sorted instead.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/gto/combo.hpp"
#include "arrays/two.hpp"
#include "card/card.hpp"
#include "util/hash_keys.hpp"

namespace quorbind {

class Combos;

class Twos {
 public:
  static constexpr std::size_t kCapacity = 1326;

  // An empty set with fresh hash keys.
  Twos();

  // The listed hands, duplicates merged; a hand that is not a valid Two (a blank card, two equal
  // cards, the lower card first) is left out.
  static Twos from(std::span<const Two> hands);
  // The hands one combo stands for. Without "+": a pair its 6 hands, a SUITED combo its 4, an
  // OFFSUIT combo its 12, an ALL combo its 16. With "+": pairs from it up to aces; connectors
  // from it up to ace-king; otherwise the first rank with every second rank from it up to one
  // below the first. A blank rank, a lower rank first, a pair that is not ALL, and aces or
  // ace-king with "+" give the empty set.
  static Twos from(const Combo& combo);
  // The union of the hands of every combo of the range.
  static Twos from(const Combos& combos);

  std::size_t len() const;
  bool is_empty() const;
  bool contains(const Two& hand) const;
  // Adds the hand; false when it is already present or not a valid Two.
  bool insert(const Two& hand);

  // The hands of both sets, with this set's hash keys.
  Twos extend(const Twos& other) const;
  // The hands holding neither card equal to `card` (a blank card removes nothing); fresh keys.
  Twos filter_on_not_card(Card card) const;
  // The hands for which keep(hand) holds; fresh keys.
  template <class Keep>
  Twos filter(Keep keep) const;

  // Every hand from the highest to the lowest: by the first card word, then the second, both
  // descending. Independent of the hash keys.
  std::vector<Two> to_vec() const;
  // Every hand once, in this set's iteration order (which follows its hash keys).
  std::vector<Two> into_iter() const;
  // Calls fn(hand) for every hand from the lowest to the highest.
  template <class Fn>
  void for_each_ascending(Fn fn) const;

  const HashKeys& hash_keys() const { return keys_; }

  // The hands of to_vec as "A♠ K♠", joined by ", "; the empty text for no hand.
  void append_to(std::string& out) const;
  std::string to_string() const;

  // Same hands, whatever the keys.
  friend bool operator==(const Twos& a, const Twos& b) { return a.bits_ == b.bits_; }

 private:
  static constexpr std::size_t kWords = (kCapacity + 63) / 64;

  explicit Twos(HashKeys keys) : keys_(keys) {}
  static Two hand_at(std::size_t index);
  void set(std::size_t index) { bits_[index / 64] |= std::uint64_t{1} << (index % 64); }
  bool is_set(std::size_t index) const { return (bits_[index / 64] >> (index % 64) & 1) != 0; }
  // The hands of one combo without "+" (its first two fields and qualifier).
  void add_base_hands(Rank first, Rank second, Qualifier qualifier);
  void add_combo(const Combo& combo);

  HashKeys keys_;
  std::array<std::uint64_t, kWords> bits_{};
};

template <class Fn>
void Twos::for_each_ascending(Fn fn) const {
  for (std::size_t w = 0; w < kWords; ++w) {
    for (std::uint64_t word = bits_[w]; word != 0; word &= word - 1) {
      fn(hand_at(w * 64 + static_cast<std::size_t>(std::countr_zero(word))));
    }
  }
}

template <class Keep>
Twos Twos::filter(Keep keep) const {
  Twos kept;
  for_each_ascending([&](const Two& hand) {
    if (keep(hand)) kept.insert(hand);
  });
  return kept;
}

}  // namespace quorbind
