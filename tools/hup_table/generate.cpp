#include "hup_table/generate.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "analysis/fast_eval.hpp"
#include "analysis/store/embedded/varint.hpp"
#include "arrays/two.hpp"
#include "card/card.hpp"
#include "util/parallel.hpp"

namespace quorbind::tools {

namespace {

// Two card masks, the first the smaller as a number.
using MaskPair = std::pair<std::uint64_t, std::uint64_t>;

struct MaskPairHash {
  std::size_t operator()(const MaskPair& p) const {
    return std::hash<std::uint64_t>{}(p.first * 0x9E3779B97F4A7C15u ^ p.second);
  }
};

// The 24 orders of the four suit slots.
constexpr std::array<std::array<unsigned, 4>, 24> kSuitPermutations = [] {
  std::array<std::array<unsigned, 4>, 24> all{};
  std::array<unsigned, 4> p{0, 1, 2, 3};
  std::size_t n = 0;
  do all[n++] = p;
  while (std::next_permutation(p.begin(), p.end()));
  return all;
}();

// The mask with suit slot s moved to slot p[s].
constexpr std::uint64_t permute_suits(std::uint64_t mask, const std::array<unsigned, 4>& p) {
  std::uint64_t out = 0;
  for (unsigned s = 0; s < 4; ++s) out |= ((mask >> (13 * s)) & 0x1FFFu) << (13 * p[s]);
  return out;
}

constexpr MaskPair unordered(std::uint64_t a, std::uint64_t b) { return a < b ? MaskPair{a, b} : MaskPair{b, a}; }

// One pair of the table and where its counts come from.
struct Matchup {
  std::uint64_t greater;
  std::uint64_t lesser;
  std::uint32_t matchup_class;
  // Whether the greater hand is the class representative's first mask under the permutation.
  bool greater_is_first;
};

// The class representative's counts: boards won by its first mask, by its second, and split.
struct Counts {
  std::uint64_t first_wins = 0;
  std::uint64_t second_wins = 0;
  std::uint64_t ties = 0;
};

Counts count_boards(const MaskPair& representative) {
  const FastEvaluator& evaluator = FastEvaluator::instance();
  const std::uint64_t dead = representative.first | representative.second;
  std::array<HandKey, 48> deck{};
  std::size_t n = 0;
  for (unsigned bit = 0; bit < 52; ++bit)
    if ((dead >> bit & 1) == 0) deck[n++] = HandKey::of_bit(bit);
  const HandKey first = HandKey::of_mask(representative.first);
  const HandKey second = HandKey::of_mask(representative.second);

  std::uint64_t first_wins = 0, second_wins = 0, boards = 0;
  for (std::size_t a = 0; a < 44; ++a) {
    for (std::size_t b = a + 1; b < 45; ++b) {
      const HandKey ab = deck[a] + deck[b];
      for (std::size_t c = b + 1; c < 46; ++c) {
        const HandKey abc = ab + deck[c];
        for (std::size_t d = c + 1; d < 47; ++d) {
          const HandKey with_first = abc + deck[d] + first;
          const HandKey with_second = abc + deck[d] + second;
          for (std::size_t e = d + 1; e < 48; ++e) {
            const std::uint16_t v1 = evaluator.value(with_first + deck[e]);
            const std::uint16_t v2 = evaluator.value(with_second + deck[e]);
            first_wins += v1 < v2;
            second_wins += v2 < v1;
          }
          boards += 47 - d;
        }
      }
    }
  }
  return Counts{first_wins, second_wins, boards - first_wins - second_wins};
}

// Every disjoint pair in record order, each tied to its class, and the class representatives.
struct Classes {
  std::vector<Matchup> matchups;
  std::vector<MaskPair> representatives;
};

Classes classify() {
  std::vector<Two> hands;
  for (unsigned a = 0; a < 52; ++a)
    for (unsigned b = a + 1; b < 52; ++b) hands.push_back(*Two::make(card_from_mask_bit(a), card_from_mask_bit(b)));
  std::sort(hands.begin(), hands.end(), std::greater<>{});

  Classes out;
  std::unordered_map<MaskPair, std::uint32_t, MaskPairHash> class_of;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    for (std::size_t j = i + 1; j < hands.size(); ++j) {
      const std::uint64_t greater = hands[i].bard().bits, lesser = hands[j].bard().bits;
      if ((greater & lesser) != 0) continue;
      // The representative is the smallest image of the pair; remember which side the greater
      // hand lands on.
      MaskPair best{~std::uint64_t{0}, ~std::uint64_t{0}};
      bool greater_is_first = false;
      for (const auto& p : kSuitPermutations) {
        const std::uint64_t g = permute_suits(greater, p), l = permute_suits(lesser, p);
        const MaskPair image = unordered(g, l);
        if (image < best) {
          best = image;
          greater_is_first = g == image.first;
        }
      }
      auto [slot, added] = class_of.try_emplace(best, static_cast<std::uint32_t>(out.representatives.size()));
      if (added) out.representatives.push_back(best);
      out.matchups.push_back(Matchup{greater, lesser, slot->second, greater_is_first});
    }
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> generate_hup_table() {
  const Classes classes = classify();
  const std::vector<Counts> counts = parallel::map(
      classes.representatives.size(), [&](std::size_t k) { return count_boards(classes.representatives[k]); });

  std::vector<std::uint8_t> out;
  out.reserve(16'000'000);
  varint::append(out, classes.matchups.size());
  for (const Matchup& m : classes.matchups) {
    const Counts& c = counts[m.matchup_class];
    varint::append(out, m.greater);
    varint::append(out, m.lesser);
    varint::append(out, m.greater_is_first ? c.first_wins : c.second_wins);
    varint::append(out, m.greater_is_first ? c.second_wins : c.first_wins);
    varint::append(out, c.ties);
  }
  return out;
}

}  // namespace quorbind::tools
