// Cards against a plain list model under long random runs of its mutations (the set keeps its
// cards in a window that moves as cards leave the front), the card mask bit against Bard, and
// the shuffle's joint uniformity across the whole deck.

#include "card/cards.hpp"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "card/bard.hpp"
#include "check.hpp"

using namespace quorbind;

namespace {

// Every card, the blank card, every card with one bit flipped, and random words.
void mask_bit_matches_bard() {
  std::vector<std::uint32_t> words = {0, 0xFFFFFFFFu};
  for (Card card : kDeck) {
    words.push_back(card.word);
    for (int bit = 0; bit < 32; ++bit) words.push_back(card.word ^ (1u << bit));
  }
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) words.push_back(static_cast<std::uint32_t>(rng()));
  int wrong = 0;
  for (std::uint32_t word : words) wrong += card_mask_bit(Card{word}) != Bard::from(Card{word}).bits;
  CHECK_EQ(wrong, 0);
}

std::uint64_t mask_of(const std::vector<Card>& model) {
  std::uint64_t mask = 0;
  for (Card card : model) mask |= Bard::from(card).bits;
  return mask;
}

bool same(const Cards& cards, const std::vector<Card>& model) {
  if (cards.to_vec() != model || cards.len() != model.size() || cards.bard().bits != mask_of(model)) return false;
  for (std::size_t i = 0; i <= model.size(); ++i)
    if (cards.get_index(i) != (i < model.size() ? std::optional<Card>(model[i]) : std::nullopt)) return false;
  for (Card card : kDeck)
    if (cards.contains(card) != (std::find(model.begin(), model.end(), card) != model.end())) return false;
  return true;
}

// Random mutations, each checked against the model; taking from the front is favoured so that
// the window reaches the end of its array and inserts must move it back.
void mutations_match_a_list_model() {
  std::mt19937_64 rng(2024);
  Cards cards;
  std::vector<Card> model;
  int mismatches = 0;
  for (int step = 0; step < 200000; ++step) {
    Card card = kDeck[rng() % 52];
    switch (rng() % 12) {
      case 0:
      case 1:
      case 2: {
        bool fresh = std::find(model.begin(), model.end(), card) == model.end();
        if (fresh) model.push_back(card);
        mismatches += cards.insert(card) != fresh;
        break;
      }
      case 3: {
        auto found = std::find(model.begin(), model.end(), card);
        bool present = found != model.end();
        if (present) model.erase(found);
        mismatches += cards.remove(card) != present;
        break;
      }
      case 4:
      case 5: {
        std::optional<Card> first = cards.take_first();
        mismatches += first != (model.empty() ? std::nullopt : std::optional<Card>(model.front()));
        if (!model.empty()) model.erase(model.begin());
        break;
      }
      case 6: {
        std::size_t n = rng() % 8;
        Result<Cards> drawn = cards.draw(n);
        if (n > model.size()) {
          mismatches += drawn.has_value();
        } else {
          std::vector<Card> taken(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(n));
          model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(n));
          mismatches += !drawn || !same(*drawn, taken);
        }
        break;
      }
      case 7: {
        std::size_t n = rng() % 8;
        cards.remove_front(n);
        model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(std::min(n, model.size())));
        break;
      }
      case 8: {
        Cards other = Cards::from(Bard{rng()});
        for (Card c : other)
          if (std::find(model.begin(), model.end(), c) == model.end()) model.push_back(c);
        cards.append(other);
        break;
      }
      case 9:
        cards.sort_in_place();
        std::sort(model.begin(), model.end(), [](Card a, Card b) { return deck_index(a) < deck_index(b); });
        break;
      case 10: {
        cards.shuffle_in_place();
        std::vector<Card> now = cards.to_vec();
        std::vector<Card> a = now, b = model;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        mismatches += a != b;
        model = now;
        break;
      }
      default:
        if (rng() % 20 == 0) {
          Cards all = cards.draw_all();
          mismatches += !same(all, model) || !cards.is_empty();
          model.clear();
        } else {
          // A copy carries the window along.
          Cards copy = cards;
          mismatches += !same(copy, model);
        }
        break;
    }
    mismatches += !same(cards, model);
  }
  CHECK_EQ(mismatches, 0);
}

void from_mask_is_deck_order() {
  CHECK(Cards::from(Bard::ALL).to_vec() == Cards::deck().to_vec());
  CHECK(Cards::from(Bard{~std::uint64_t{0}}).to_vec() == Cards::deck().to_vec());
  CHECK_TEXT(Cards::from(Bard{(std::uint64_t{1} << 51) | 1u | (std::uint64_t{1} << 60)}).to_string(), "A♠ 2♣");
  CHECK(Cards::from(Bard{}).is_empty());
}

// Chi-square of the joint positions of a set's first and last card after a shuffle, over all
// n * (n - 1) cells: a shuffle whose later positions draw from a wrong range, or whose draws
// depend on each other, fails it. Critical values at p = 1e-6.
void shuffle_places_two_cards_jointly_uniformly() {
  struct Case {
    std::size_t size;
    double critical;
  };
  for (Case c : {Case{52, 3011.63}, Case{20, 524.55}}) {
    std::vector<Card> source(kDeck.begin(), kDeck.begin() + static_cast<std::ptrdiff_t>(c.size));
    Cards set = Cards::from(std::span<const Card>(source));
    Card first = source.front(), last = source.back();
    std::size_t cells = c.size * (c.size - 1);
    std::size_t rounds = cells * 100;
    std::vector<std::uint32_t> counts(c.size * c.size, 0);
    for (std::size_t r = 0; r < rounds; ++r) {
      Cards shuffled = set;
      shuffled.shuffle_in_place();
      std::size_t at_first = 0, at_last = 0;
      for (std::size_t i = 0; i < c.size; ++i) {
        if (shuffled[i] == first) at_first = i;
        if (shuffled[i] == last) at_last = i;
      }
      ++counts[at_first * c.size + at_last];
    }
    double expected = static_cast<double>(rounds) / static_cast<double>(cells);
    double chi = 0;
    for (std::size_t i = 0; i < c.size; ++i)
      for (std::size_t j = 0; j < c.size; ++j) {
        if (i == j) continue;
        double d = counts[i * c.size + j] - expected;
        chi += d * d / expected;
      }
    CHECK(chi < c.critical);
  }
}

}  // namespace

int main() {
  mask_bit_matches_bard();
  mutations_match_a_list_model();
  from_mask_is_deck_order();
  shuffle_places_two_cards_jointly_uniformly();
  return quorbind::testing::finish();
}
