#pragma once
// HandRank: a hand's strength value with its class and category. On the high scale the value runs
// from 1 (royal flush) to 7462 (seven-high); on the lowball scale from 1 to 6175 with class and
// category Lowball; 0 with None and Invalid means no valid hand. Lower values are stronger.

#include <array>
#include <cstdint>
#include <string>

#include "analysis/hand_category.hpp"
#include "analysis/hand_rank_class.hpp"

namespace quorbind {

struct HandRank {
  std::uint16_t value = 0;
  HandRankClass hand_class = HandRankClass::None;
  HandCategory category = HandCategory::Invalid;

  // The rank of a value on the high scale; 0 and every value above 7462 give (0, None, Invalid).
  // One table read instead of a chain of comparisons, which a showdown's values mispredict.
  static constexpr HandRank from_value(std::uint16_t value);

  constexpr bool is_invalid() const { return category == HandCategory::Invalid || hand_class == HandRankClass::None; }

  // "{value}: {class name}", such as "1: RoyalFlush" or "0: None".
  void append_to(std::string& out) const;
  std::string to_string() const;

  friend constexpr bool operator==(const HandRank&, const HandRank&) = default;
};

namespace hand_rank_detail {

inline constexpr std::uint16_t kLastHighValue = 7462;
inline constexpr unsigned kClassBits = 9;

// The class (low 9 bits) and category (above them) of each value 0 .. 7462.
inline constexpr auto kClassAndCategoryOfValue = [] {
  std::array<std::uint16_t, kLastHighValue + 1> packed{};
  for (std::uint16_t value = 0; value <= kLastHighValue; ++value)
    packed[value] = static_cast<std::uint16_t>(discriminant(hand_rank_class_from_value(value)) |
                                               static_cast<unsigned>(hand_category_from_value(value)) << kClassBits);
  return packed;
}();

}  // namespace hand_rank_detail

constexpr HandRank HandRank::from_value(std::uint16_t value) {
  using namespace hand_rank_detail;
  // Value 0 holds (None, Invalid), so every value past the scale reads it.
  std::uint16_t valid = value <= kLastHighValue ? value : 0;
  std::uint16_t packed = kClassAndCategoryOfValue[valid];
  return HandRank{valid, static_cast<HandRankClass>(packed & ((1u << kClassBits) - 1)),
                  static_cast<HandCategory>(packed >> kClassBits)};
}

}  // namespace quorbind
