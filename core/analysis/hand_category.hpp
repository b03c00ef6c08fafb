#pragma once
// The nine high-hand categories, strongest first, then the lowball and invalid markers.

#include <cstdint>

namespace quorbind {

enum class HandCategory : std::uint8_t {
  StraightFlush,
  FourOfAKind,
  FullHouse,
  Flush,
  Straight,
  ThreeOfAKind,
  TwoPair,
  Pair,
  HighCard,
  Lowball,
  Invalid,
};

// The category of a value on the high scale (1 royal flush .. 7462 worst high card);
// 0 and every value above 7462 are Invalid.
constexpr HandCategory hand_category_from_value(std::uint16_t value) {
  if (value == 0) return HandCategory::Invalid;
  if (value <= 10) return HandCategory::StraightFlush;
  if (value <= 166) return HandCategory::FourOfAKind;
  if (value <= 322) return HandCategory::FullHouse;
  if (value <= 1599) return HandCategory::Flush;
  if (value <= 1609) return HandCategory::Straight;
  if (value <= 2467) return HandCategory::ThreeOfAKind;
  if (value <= 3325) return HandCategory::TwoPair;
  if (value <= 6185) return HandCategory::Pair;
  if (value <= 7462) return HandCategory::HighCard;
  return HandCategory::Invalid;
}

}  // namespace quorbind
