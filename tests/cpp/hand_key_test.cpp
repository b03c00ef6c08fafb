// Hand keys built two cards per table read (of_bits, of_mask) against the sum of single-card keys.

#include <array>
#include <bit>
#include <cstdint>
#include <random>

#include "analysis/fast_eval.hpp"
#include "check.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

HandKey sum_of_bits(std::uint64_t mask) {
  HandKey key;
  for (std::uint8_t bit = 0; bit < 52; ++bit)
    if ((mask >> bit) & 1u) key += HandKey::of_bit(bit);
  return key;
}

void pairs_key_as_their_cards() {
  int differ = 0;
  for (std::uint8_t first = 0; first < 52; ++first)
    for (std::uint8_t second = 0; second < 52; ++second)
      if (first != second)
        differ += HandKey::of_bits(first, second) != HandKey::of_bit(first) + HandKey::of_bit(second);
  CHECK_EQ(differ, 0);
}

// Masks of every size, odd sizes included (their last card is read alone), and bits above the deck.
void masks_key_as_their_cards() {
  CHECK(HandKey::of_mask(0) == HandKey{});
  CHECK(HandKey::of_mask(std::uint64_t{1} << 51) == HandKey::of_bit(51));
  CHECK(HandKey::of_mask(~std::uint64_t{0}) == sum_of_bits(~std::uint64_t{0}));
  CHECK_EQ(HandKey::of_mask(~std::uint64_t{0}).size(), 52);
  std::mt19937_64 rng(0x9A1E);
  int differ = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::uint64_t mask = rng();
    if (trial % 2 == 0) mask &= rng() & rng();
    differ += HandKey::of_mask(mask) != sum_of_bits(mask);
  }
  CHECK_EQ(differ, 0);
}

}  // namespace

int main() {
  pairs_key_as_their_cards();
  masks_key_as_their_cards();
  return finish();
}
