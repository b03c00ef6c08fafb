// The display order of five cards (sort_in_place) against its plain statement: every five-card
// set in several input orders, and random words with repeats, blanks and stray high bits.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>

#include "arrays/hand_ranker.hpp"
#include "card/card.hpp"
#include "check.hpp"

using namespace quorbind;
using namespace quorbind::testing;

namespace {

// The order as stated: the wheel's words sorted down with the ace moved last, untouched;
// otherwise, for five different dealt cards, larger rank groups first, then every word down by
// value, with bits 29 to 31 cleared.
Five stated_order(const Five& five) {
  std::array<std::uint32_t, 5> words{};
  std::uint32_t ranks = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    words[i] = five[i].word;
    ranks |= words[i] >> 16;
  }
  std::array<std::uint32_t, 5> keys = words;
  if (ranks != 0x100Fu) {
    bool distinct_dealt = std::count(words.begin(), words.end(), 0u) == 0;
    for (std::size_t i = 0; i < 5; ++i)
      for (std::size_t j = i + 1; j < 5; ++j) distinct_dealt = distinct_dealt && words[i] != words[j];
    for (std::size_t i = 0; distinct_dealt && i < 5; ++i) {
      auto group = std::count_if(words.begin(), words.end(),
                                 [&](std::uint32_t w) { return ((w ^ words[i]) & Card::kRankBits) == 0; });
      if (group >= 2 && group <= 4) keys[i] |= 0x20000000u << (group - 2);
    }
  }
  std::sort(keys.begin(), keys.end(), std::greater<>());
  if (ranks == 0x100Fu) std::rotate(keys.begin(), keys.begin() + 1, keys.end());
  Five out;
  for (std::size_t i = 0; i < 5; ++i) out.cards[i] = Card{ranks == 0x100Fu ? keys[i] : keys[i] & 0x1FFFFFFFu};
  return out;
}

std::uint32_t card_word(int index) { return card_from_mask_bit(index).word; }

void every_five_card_set() {
  // Each set in ascending, descending and one shuffled order of its cards.
  std::mt19937_64 rng(5);
  long mismatches = 0;
  long sets = 0;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d)
          for (int e = d + 1; e < 52; ++e) {
            std::array<std::uint32_t, 5> words{card_word(a), card_word(b), card_word(c), card_word(d), card_word(e)};
            for (int order = 0; order < 3; ++order) {
              if (order == 1) std::reverse(words.begin(), words.end());
              if (order == 2) std::shuffle(words.begin(), words.end(), rng);
              Five five{{Card{words[0]}, Card{words[1]}, Card{words[2]}, Card{words[3]}, Card{words[4]}}};
              Five sorted = five;
              sort_in_place(sorted);
              mismatches += !(sorted == stated_order(five));
            }
            ++sets;
          }
  std::printf("every five-card set: %ld sets, %ld mismatches\n", sets, mismatches);
  CHECK(sets == 2598960 && mismatches == 0);
}

void odd_words() {
  // Words drawn from a few real cards (so that repeats and shared ranks are common), blanks, and
  // arbitrary words with and without bits 29 to 31.
  std::mt19937_64 rng(29);
  const std::array<std::uint32_t, 6> few = {card_word(0), card_word(13), card_word(26), card_word(12), card_word(3), 0};
  long mismatches = 0;
  for (int round = 0; round < 2000000; ++round) {
    Five five;
    for (Card& card : five.cards) {
      switch (rng() % 4) {
        case 0:
          card = Card{few[rng() % few.size()]};
          break;
        case 1:
          card = Card{card_word(static_cast<int>(rng() % 52))};
          break;
        case 2:
          card = Card{card_word(static_cast<int>(rng() % 52)) | static_cast<std::uint32_t>(rng() << 29)};
          break;
        default:
          card = Card{static_cast<std::uint32_t>(rng())};
          break;
      }
    }
    Five sorted = five;
    sort_in_place(sorted);
    mismatches += !(sorted == stated_order(five));
  }
  std::printf("odd words: %ld mismatches\n", mismatches);
  CHECK(mismatches == 0);
}

}  // namespace

int main() {
  every_five_card_set();
  odd_words();
  return finish();
}
